#pragma once

#include "klitebutton.h"

#include <QPointer>

class QMenu;

// A button with an arrow part at its right end: a press on the arrow opens the attached
// menu below the button, a click on the rest is an ordinary click.
class KLiteSplittingButton : public KLiteButton
{
    Q_OBJECT
public:
    using KLiteButton::KLiteButton;

    void setArrowType(Qt::ArrowType type);
    // Space between the text and the arrow part, in screen pixels.
    void setArrowSpacing(int spacing);
    // The menu of the arrow part; the button does not take it over.
    void setMenu(QMenu *menu);
    QMenu *menu() const;

    QSize sizeHint() const override;
    QRect arrowRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QRect contentRect() const override;

private:
    bool hasArrow() const;

    Qt::ArrowType arrow = Qt::NoArrow;
    int arrowSpacing = 0;
    QPointer<QMenu> arrowMenu;
};
