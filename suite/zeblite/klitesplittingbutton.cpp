/*
 * Adds an arrow strip to the right end of a KLiteButton and opens a menu from it. Once an arrow
 * type is set, sizeHint() asks for more width, contentRect() keeps the content clear of the strip,
 * and arrowRect() serves both the chevron and the press test. With Qt::NoArrow the strip is empty
 * and a menu, even if attached, is not opened by a press.
 */
#include "klitesplittingbutton.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
int arrowWidth()
{
    return KLiteStyle::dpiScaledInt(20.0);
}
} // namespace

void KLiteSplittingButton::setArrowType(Qt::ArrowType type)
{
    arrow = type;
    updateGeometry();
    update();
}

void KLiteSplittingButton::setArrowSpacing(int spacing)
{
    arrowSpacing = qMax(0, spacing);
    updateGeometry();
    update();
}

void KLiteSplittingButton::setMenu(QMenu *menu)
{
    // The QPointer turns null if the menu is deleted elsewhere, which the test in
    // mousePressEvent() relies on.
    arrowMenu = menu;
}

QMenu *KLiteSplittingButton::menu() const
{
    return arrowMenu;
}

bool KLiteSplittingButton::hasArrow() const
{
    return arrow != Qt::NoArrow;
}

QSize KLiteSplittingButton::sizeHint() const
{
    QSize hint = KLiteButton::sizeHint();
    if (hasArrow())
        hint.rwidth() += arrowSpacing + arrowWidth();
    return hint;
}

QRect KLiteSplittingButton::arrowRect() const
{
    if (!hasArrow())
        return QRect();
    const QRect r = rect();
    // For a button 100 wide and a strip of 20 the left edge is 99 + 1 - 20 = 80.
    return QRect(r.right() + 1 - arrowWidth(), r.top(), arrowWidth(), r.height());
}

QRect KLiteSplittingButton::contentRect() const
{
    QRect r = KLiteButton::contentRect();
    // With the strip at 80 and a spacing of 4 the content ends at column 75, or earlier if the
    // base already ends it there.
    if (hasArrow())
        r.setRight(qMin(r.right(), arrowRect().left() - 1 - arrowSpacing));
    return r;
}

void KLiteSplittingButton::paintEvent(QPaintEvent *event)
{
    KLiteButton::paintEvent(event);
    if (!hasArrow())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(stateColor(KDrawHelper::Prop_Text, QColor(QStringLiteral("#E50D0D0D"))),
             qMax(1.0, KLiteStyle::dpiScaled(1.2)));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF c = QRectF(arrowRect()).center();
    // Half the chevron's long side and all of its depth: 3 gives a shape 6 across and 3 deep.
    const double h = KLiteStyle::dpiScaled(3.0);
    QPainterPath chevron;
    switch (arrow) {
    case Qt::UpArrow:
        chevron.moveTo(c.x() - h, c.y() + h / 2);
        chevron.lineTo(c.x(), c.y() - h / 2);
        chevron.lineTo(c.x() + h, c.y() + h / 2);
        break;
    case Qt::LeftArrow:
        chevron.moveTo(c.x() + h / 2, c.y() - h);
        chevron.lineTo(c.x() - h / 2, c.y());
        chevron.lineTo(c.x() + h / 2, c.y() + h);
        break;
    case Qt::RightArrow:
        chevron.moveTo(c.x() - h / 2, c.y() - h);
        chevron.lineTo(c.x() + h / 2, c.y());
        chevron.lineTo(c.x() - h / 2, c.y() + h);
        break;
    // Qt::DownArrow is drawn here; Qt::NoArrow has already returned above.
    default:
        chevron.moveTo(c.x() - h, c.y() - h / 2);
        chevron.lineTo(c.x(), c.y() + h / 2);
        chevron.lineTo(c.x() + h, c.y() - h / 2);
        break;
    }
    painter.drawPath(chevron);
}

void KLiteSplittingButton::mousePressEvent(QMouseEvent *event)
{
    // An empty arrowRect() contains no point, so a press without an arrow goes to the base class.
    if (event->button() == Qt::LeftButton && arrowMenu && arrowRect().contains(event->pos())) {
        arrowMenu->popup(mapToGlobal(rect().bottomLeft()));
        event->accept();
        // The base class does not see this press, so opening the menu does not also start a click.
        return;
    }
    KLiteButton::mousePressEvent(event);
}
