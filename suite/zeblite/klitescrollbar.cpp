/*
 * Paints a slim scroll bar with a rounded handle that can float over the viewport. Each bar has
 * its own KLiteStyle, which supplies the rectangles of the handle and line buttons and in turn
 * asks the bar which buttons are visible and whether it overlaps. A change of the overlap property
 * passes through event(), which makes the surrounding scroll area lay itself out again.
 */
#include "klitescrollbar.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {
const QString themeClassName = QStringLiteral("KLiteScrollBar");
const char overlapProperty[] = "ScrollBarOverlap";
} // namespace

KLiteScrollBar::KLiteScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    // KLiteStyle builds a separate base from the current style's name, so the style passed in is
    // not taken over. setStyle() does not take ownership either, so the bar becomes the parent and
    // deletes the style with itself.
    auto *ownStyle = new KLiteStyle(style());
    ownStyle->setParent(this);
    setStyle(ownStyle);
    // Brings a repaint when the pointer enters or leaves, which the hot look in paintEvent()
    // depends on.
    setAttribute(Qt::WA_Hover);
}

void KLiteScrollBar::setAddLineButtonVisible(bool visible)
{
    addLineVisible = visible;
    update();
}

void KLiteScrollBar::setSubLineButtonVisible(bool visible)
{
    subLineVisible = visible;
    update();
}

bool KLiteScrollBar::isAddLineButtonVisible() const
{
    return addLineVisible;
}

bool KLiteScrollBar::isSubLineButtonVisible() const
{
    return subLineVisible;
}

bool KLiteScrollBar::overlapsViewport() const
{
    // An unset property yields an invalid QVariant, which reads as false.
    return property(overlapProperty).toBool();
}

QSize KLiteScrollBar::sizeHint() const
{
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Leaves room for two square line buttons at full thickness.
    const int length = 2 * thickness;
    return orientation() == Qt::Vertical ? QSize(thickness, length) : QSize(length, thickness);
}

bool KLiteScrollBar::event(QEvent *event)
{
    const bool result = QScrollBar::event(event);
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == overlapProperty) {
        // The scroll area sits above the bar's container; a style change relays it out.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                QEvent relayout(QEvent::StyleChange);
                QCoreApplication::sendEvent(area, &relayout);
                // Stops at the nearest scroll area, so an outer one that contains it is not told.
                break;
            }
        }
    }
    return result;
}

void KLiteScrollBar::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hot = underMouse() || isSliderDown();
    // An overlapping bar skips the groove, which would otherwise be painted over the content below
    // it.
    if (hot && !overlapsViewport())
        painter.fillRect(rect(),
                         KDrawHelper::getColorFromTheme(themeClassName, QStringLiteral("groove"),
                                                        Qt::transparent));
    const QRect handle
        = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const double full = orientation() == Qt::Vertical ? handle.width() : handle.height();
    // At rest the handle is half as thick and hugs the outer edge: a vertical handle at x 0, 8
    // wide, has right() 7, so its left edge moves to 7 + 1 - 4 = 4.
    const double thickness = hot ? full : full / 2.0;
    QRectF bar = handle;
    if (orientation() == Qt::Vertical)
        bar.setLeft(handle.right() + 1 - thickness);
    else
        bar.setTop(handle.bottom() + 1 - thickness);
    const QColor color = hot
        ? KDrawHelper::getColorFromTheme(themeClassName, QStringLiteral("handle:hover"),
                                         QColor(QStringLiteral("#660D0D0D")))
        : KDrawHelper::getColorFromTheme(themeClassName, QStringLiteral("handle"),
                                         QColor(QStringLiteral("#330D0D0D")));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(bar, thickness / 2.0, thickness / 2.0);
    const struct
    {
        bool visible;
        QStyle::SubControl control;
        QStyle::PrimitiveElement arrow;
    } lines[] = {
        {subLineVisible, QStyle::SC_ScrollBarSubLine,
         orientation() == Qt::Vertical ? QStyle::PE_IndicatorArrowUp
                                       : QStyle::PE_IndicatorArrowLeft},
        {addLineVisible, QStyle::SC_ScrollBarAddLine,
         orientation() == Qt::Vertical ? QStyle::PE_IndicatorArrowDown
                                       : QStyle::PE_IndicatorArrowRight},
    };
    for (const auto &line : lines) {
        if (!line.visible)
            continue;
        QStyleOption arrow(option);
        // The copy carries over state and palette; its rectangle must be replaced, or the arrow
        // would be drawn across the whole bar.
        arrow.rect = style()->subControlRect(QStyle::CC_ScrollBar, &option, line.control, this);
        style()->drawPrimitive(line.arrow, &arrow, &painter, this);
    }
}
