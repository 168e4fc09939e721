/*
 * Draws a full track circle and over it an arc whose head follows phase(). The base class's timer
 * advances that phase and requests the repaints, while border width and radius set the fixed size
 * through sizeHint().
 */
#include "kliteprogressring.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QConicalGradient>
#include <QPainter>

namespace {
const QString themeClassName = QStringLiteral("KLiteProgressRing");
}

KLiteProgressRing::KLiteProgressRing(QWidget *parent, bool autoStart)
    : KLiteProgressWidget(parent, autoStart),
      borderWidth(KLiteStyle::dpiScaledInt(4.0)),
      radius(KLiteStyle::dpiScaledInt(15.0))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KLiteProgressRing::setBorderWidth(int width)
{
    borderWidth = qMax(1, width);
    updateGeometry();
    update();
}

void KLiteProgressRing::setRadius(int r)
{
    radius = qMax(1, r);
    updateGeometry();
    update();
}

QSize KLiteProgressRing::sizeHint() const
{
    // The stroke is centred on the radius, so half its width lies outside on each side, and 2
    // pixels are left for smooth edges: radius 15 and width 4 give 30 + 4 + 2 = 36.
    const int side = 2 * radius + borderWidth + 2;
    return QSize(side, side);
}

void KLiteProgressRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    const QColor track = KDrawHelper::getColorFromTheme(themeClassName, QStringLiteral("track"),
                                                        QColor(QStringLiteral("#1A0D0D0D")));
    const QColor arc = KDrawHelper::getColorFromTheme(themeClassName, QStringLiteral("arc"),
                                                      QColor(QStringLiteral("#1F69E0")));
    QPen pen(track, borderWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawEllipse(ring);

    // Qt angles run counter-clockwise; the head moves clockwise.
    const int head = -phase();
    if (waitingTailStyle()) {
        // The gradient starts at the head and runs counter-clockwise like the arc, so the colour
        // trails behind the clockwise motion. It is fully transparent at 0.75 of the turn, just
        // where the 270-degree arc ends.
        QConicalGradient gradient(centre, head);
        QColor tail = arc;
        tail.setAlpha(0);
        gradient.setColorAt(0.0, arc);
        gradient.setColorAt(0.75, tail);
        gradient.setColorAt(1.0, tail);
        pen.setBrush(gradient);
        painter.setPen(pen);
        painter.drawArc(ring, head * 16, 270 * 16);
    } else {
        pen.setColor(arc);
        painter.setPen(pen);
        // drawArc() takes sixteenths of a degree, hence the factor 16.
        painter.drawArc(ring, head * 16, 90 * 16);
    }
}
