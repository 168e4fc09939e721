#pragma once

#include "kdrawhelper.h"
#include "klitewidget.h"

#include <QMargins>

// A card with the suite look: a rounded panel in its theme class's background and border
// ("background", "border", "radius" in design pixels) inside a soft shadow, which keeps
// shadowMargins free around the panel. A window that cannot be blended with what lies below
// it has no shadow: its panel fills it.
class KLiteCard : public KLiteWidget
{
    Q_OBJECT
public:
    explicit KLiteCard(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // The room of the shadow on each side of the visible panel, in screen pixels.
    QMargins shadowMargins() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KDrawHelper::KDrawShadowArgs shadowArgs() const;
};
