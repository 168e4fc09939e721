/*
 * Lays out, places and paints a text bubble that hangs below an anchor point. A record sets text,
 * colour and width and decides whether there is content to pop. popupAt stores the anchor, from
 * which both the window position and the arrow's place are computed, so a change of width moves
 * the window again. The layout margins, the fixed width and the painting rest on the same shadow
 * and arrow sizes and must be changed together.
 */
#include "kuserprivilegetoast.h"

#include "kdrawhelper.h"
#include "klitelabel.h"
#include "klitestyle.h"
#include "ktoasttextlable.h"
#include "rectcut.h"
#include "shadowquad.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QVector>

#include <cmath>

namespace {
int shadowWidth()
{
    return KLiteStyle::dpiScaledInt(15);
}

int arrowHeight()
{
    return KLiteStyle::dpiScaledInt(4);
}

QColor themeColor(const char *property)
{
    return KDrawHelper::getColorFromTheme(QStringLiteral("CommonThemePalette"),
                                          QLatin1String(property), QColor(), true);
}
} // namespace

KUserPrivilegeToast::KUserPrivilegeToast(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    initUi();
}

KUserPrivilegeToast::~KUserPrivilegeToast() = default;

void KUserPrivilegeToast::initUi()
{
    auto *label = new KToastTextLable(this);
    auto *colorLabel = new KLiteLabel(label);
    auto *plainLabel = new KLiteLabel(label);
    auto *row = new QHBoxLayout(label);
    row->setSpacing(KLiteStyle::dpiScaledInt(0));
    row->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 0, 0, 0));
    row->addWidget(colorLabel);
    row->addWidget(plainLabel);
    label->setLabels(colorLabel, plainLabel);
    textLabel = label;

    const int s = shadowWidth();
    const QMargins m = KLiteStyle::dpiScaledMargins(12, 12, 12, 8);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    // At scale 1 the sides are 12 + 15 = 27 and the bottom is 8 + 30 - 4 = 34; the painted body
    // ends 26 above the window's lower edge, which leaves 8 below the text. The top margin of 12
    // contains the arrow strip of 4, so 8 remain above the text too.
    layout->setContentsMargins(m.left() + s, m.top(), m.right() + s,
                               m.bottom() + 2 * s - arrowHeight());
    layout->addWidget(textLabel);
    connect(textLabel, &KToastTextLable::clicked, this, &KUserPrivilegeToast::onTextClicked);
}

bool KUserPrivilegeToast::hasContent() const
{
    return content;
}

void KUserPrivilegeToast::clearContent()
{
    content = false;
    if (textLabel)
        textLabel->setTextAndColor(QString(), QColor());
    update();
}

void KUserPrivilegeToast::popupAt(const QPoint &point)
{
    // Stored before show(), because a resize event on showing already calls updatePosition. The
    // call after it covers a show without a resize.
    anchor = point;
    show();
    updatePosition();
}

void KUserPrivilegeToast::requestResources()
{
    applyResources();
}

// A text without a visible part gives no content: the badge never pops an empty bubble.
void KUserPrivilegeToast::applyResources()
{
    if (config.textColor.isEmpty() || config.text.isEmpty() || !textLabel)
        return;
    textLabel->setTextAndColor(config.text, colorFromRgba(config.textColor));
    QString joined = config.text;
    // Asterisks do not count as visible text. The 54 equals the two side margins of 27 at scale 1:
    // a text 100 wide gives a window 154 wide. A text of asterisks alone leaves joined empty and
    // content false.
    joined.remove(QLatin1Char('*'));
    setFixedWidth(int(KLiteStyle::dpiScaled(54) + fontMetrics().horizontalAdvance(joined)));
    content = !joined.isEmpty();
}

void KUserPrivilegeToast::leaveEvent(QEvent *event)
{
    emit sigLeaveToast();
    QWidget::leaveEvent(event);
}

void KUserPrivilegeToast::mouseReleaseEvent(QMouseEvent *event)
{
    hide();
    QWidget::mouseReleaseEvent(event);
}

void KUserPrivilegeToast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updatePosition();
}

// The bubble ends half a parent width right of the anchor and extends to the left.
void KUserPrivilegeToast::updatePosition()
{
    const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
    // With anchor x 500, width 154 and a parent 64 wide, the window moves to 500 - (154 - 32) =
    // 378 and ends at 532; a longer text moves just the left side.
    move(anchor.x() - (width() - parentWidth / 2), anchor.y());
}

void KUserPrivilegeToast::onTextClicked()
{
    // A slot connected to clicked may delete the bubble; the action is then dropped.
    QPointer<KUserPrivilegeToast> guard(this);
    emit clicked();
    if (guard)
        doAction(nullptr);
}

QPainterPath KUserPrivilegeToast::arrowPath(const QRect &strip) const
{
    const int h = strip.height();
    const double r = h / 2.0;
    const double cy = strip.top() + h / 2.0;
    const int px = mapFromGlobal(anchor).x();
    // For a strip 4 high with top 0 and px 50, r is 2, cy is 2 and d is int(1.41) = 1. The flanks
    // run at 45 degrees from (49, 1) to (46, 4) and from (51, 1) to (54, 4), and the circle around
    // (50, 2) rounds the tip up to y 0.
    const int d = int(r / std::sqrt(2.0));
    QPolygonF polygon;
    polygon << QPointF(px, cy) << QPointF(px - d, cy - d) << QPointF(px - 2 * d - r, cy + r)
            << QPointF(px + 2 * d + r, cy + r) << QPointF(px + d, cy - d) << QPointF(px, cy);
    QPainterPath arrow;
    arrow.addPolygon(polygon);
    arrow.closeSubpath();
    QPainterPath tip;
    tip.addEllipse(QPointF(px, cy), r, r);
    return arrow.united(tip);
}

// The arrow strip is as high as the scaled arrow height the layout leaves for it. A window
// that cannot be blended is a plain box: no shadow, no arrow.
void KUserPrivilegeToast::paintEvent(QPaintEvent *)
{
    const QRect bounds = rect();
    const QColor border = themeColor("qd-box-shadow-small");
    const QColor fill = themeColor("qd-color-fill-base");
    if (!KDrawHelper::showsShadow(this)) {
        QPainter painter(this);
        painter.fillRect(bounds, fill);
        painter.setPen(border);
        painter.drawRect(bounds.adjusted(0, 0, -1, -1));
        return;
    }
    const int s = shadowWidth();
    const int a = arrowHeight();
    const int one = KLiteStyle::dpiScaledInt(1);
    const int radius = KLiteStyle::dpiScaledInt(8);

    QRect body = bounds.adjusted(s, 0, -s, -(2 * s - a));
    const QRect strip = quirm::cutRectTop(body, a);
    QPainterPath outer;
    outer.addRoundedRect(body, radius, radius);
    outer = outer.united(arrowPath(strip));
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(one, one, -one, -one), radius - one, radius - one);
    // Moved down by the border width: at scale 1 the strip from 0 to 4 becomes 1 to 5, where the
    // inner body begins, so the border follows the arrow without a line across its base.
    inner = inner.united(arrowPath(strip.translated(0, one)));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawSoftShadow(&painter, bounds, inner);
    painter.fillPath(outer.subtracted(inner), border);
    painter.fillPath(inner, fill);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void KUserPrivilegeToast::drawSoftShadow(QPainter *painter, const QRect &rect,
                                         const QPainterPath &bubble) const
{
    const int s = shadowWidth();
    // Equals the space below the body, 26 at scale 1. The shadow thus reaches full strength at the
    // body's lower edge, while at the sides the body already begins at 15 of 26, a little over
    // half strength.
    const int inset = qMax(2 * s - arrowHeight(), s);
    const QColor shadow(13, 13, 13, 10);
    const QRectF o(rect);
    const QRectF i(rect.adjusted(inset, inset, -inset, -inset));
    // Each inner line runs against its outer line, so the four points joined in order form a
    // trapezoid and not a crossed shape.
    const QVector<ShadowQuad> quads = {
        {QLineF(o.bottomLeft(), o.topLeft()), QLineF(i.topLeft(), i.bottomLeft())},
        {QLineF(o.topLeft(), o.topRight()), QLineF(i.topRight(), i.topLeft())},
        {QLineF(o.topRight(), o.bottomRight()), QLineF(i.bottomRight(), i.topRight())},
        {QLineF(o.bottomRight(), o.bottomLeft()), QLineF(i.bottomLeft(), i.bottomRight())},
    };
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setClipPath(KDrawHelper::getBoundPath(o.toRect(), s, 15), Qt::ReplaceClip);
    for (const ShadowQuad &quad : quads) {
        QPainterPath edge;
        edge.moveTo(quad.outer.p1());
        edge.lineTo(quad.outer.p2());
        edge.lineTo(quad.inner.p1());
        edge.lineTo(quad.inner.p2());
        edge.closeSubpath();
        QLinearGradient gradient(quad.outer.center(), quad.inner.center());
        gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
        gradient.setColorAt(1.0, shadow);
        painter->fillPath(edge.subtracted(bubble), gradient);
    }
    painter->restore();
}
