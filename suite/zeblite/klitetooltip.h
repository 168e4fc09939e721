#pragma once

#include "klitepopupwidget.h"

// The suite's tooltip: one line of text in a rounded box, shown beside its anchor.
class KLiteToolTip : public KLitePopupWidget
{
    Q_OBJECT
public:
    explicit KLiteToolTip(QWidget *owner);

    void setDefaultText(const QString &text);
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString tipText;
};
