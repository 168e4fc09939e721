/*
 * A proxy style that sizes and draws the items of a KLiteMenu, lays out the parts of a
 * KLiteScrollBar and offers the DPI scaling helpers used by the widgets. Its overrides test the
 * widget's type and hand other cases to QProxyStyle. For a menu, pixelMetric() reserves the shadow
 * band, menuItemSize() measures an item and drawMenuItem() paints it, so paddings in the last two
 * must change together. For a scroll bar, scrollBarRect() computes the rectangles that the bar
 * then paints with.
 */
#include "klitestyle.h"

#include "kdrawhelper.h"
#include "klitemenu.h"
#include "klitescrollbar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {
// Returned by reference so that the setter and the getter share one value.
double &fontScaleFactor()
{
    static double factor = 1.0;
    return factor;
}

// QProxyStyle takes ownership of its base, so handing it a style that others use would delete that
// style along with the proxy. A fresh instance is created from the object name instead; for a null
// or unnamed base the result is null and QProxyStyle chooses a base itself.
QStyle *ownInstanceLike(QStyle *base)
{
    if (!base || base->objectName().isEmpty())
        return nullptr;
    return QStyleFactory::create(base->objectName());
}

QString menuThemeClass(const QWidget *widget)
{
    const auto *menu = qobject_cast<const KLiteMenu *>(widget);
    return menu && !menu->themeClass().isEmpty() ? menu->themeClass() : QStringLiteral("KLiteMenu");
}

const KLiteScrollBar *liteScrollBar(const QWidget *widget)
{
    return qobject_cast<const KLiteScrollBar *>(widget);
}
} // namespace

KLiteStyle::KLiteStyle(QStyle *base) : QProxyStyle(ownInstanceLike(base)) { }

double KLiteStyle::dpiScaled(double value)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return value;
    // 96 DPI counts as factor 1: at 144 DPI a value of 6 becomes 9. Without a screen the value
    // stays unscaled.
    return value * screen->logicalDotsPerInch() / 96.0;
}

int KLiteStyle::dpiScaledInt(double value)
{
    // Cuts off the fraction: 5 at 120 DPI is 6.25 and gives 6. Below 96 DPI a 1 becomes 0, so thin
    // lines need a qMax(1, ...) at the caller.
    return int(dpiScaled(value));
}

QSize KLiteStyle::dpiScaledSize(int width, int height)
{
    return QSize(dpiScaledInt(width), dpiScaledInt(height));
}

QSize KLiteStyle::dpiScaledSize(const QSize &size)
{
    // An invalid size is passed through, so it still reads as invalid afterwards.
    return size.isValid() ? dpiScaledSize(size.width(), size.height()) : size;
}

QMargins KLiteStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return QMargins(dpiScaledInt(left), dpiScaledInt(top), dpiScaledInt(right),
                    dpiScaledInt(bottom));
}

void KLiteStyle::setUIFontScaleFactor(double factor)
{
    // Zero, negative, infinite and NaN factors are ignored and the previous factor stays.
    if (factor > 0.0 && std::isfinite(factor))
        fontScaleFactor() = factor;
}

double KLiteStyle::uiFontScaleFactor()
{
    return fontScaleFactor();
}

int KLiteStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    if (const auto *menu = qobject_cast<const KLiteMenu *>(widget)) {
        switch (metric) {
        case PM_MenuPanelWidth:
            // The extra pixel is the panel's border, which lies just inside the shadow band.
            return menu->shadowWidth() + 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return 0;
        case PM_SmallIconSize:
            return dpiScaledInt(16);
        default:
            break;
        }
    }
    if (const KLiteScrollBar *bar = liteScrollBar(widget)) {
        // An overlap equal to the bar's extent lets the viewport keep its full width; 0 puts the
        // bar beside it.
        if (metric == PM_ScrollView_ScrollBarOverlap)
            return bar->overlapsViewport() ? dpiScaledInt(8) : 0;
        if (metric == PM_ScrollBarExtent)
            return dpiScaledInt(8);
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize KLiteStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    if (type == CT_MenuItem && qobject_cast<const KLiteMenu *>(widget))
        return menuItemSize(option, size);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QSize KLiteStyle::menuItemSize(const QStyleOption *option, const QSize &size) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return size;
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(size.width(), dpiScaledInt(9));
    // QMenu passes label and shortcut in one string separated by a tab; without a tab the shortcut
    // is empty.
    const QString text = item->text.section(QLatin1Char('\t'), 0, 0);
    const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
    int width = dpiScaledInt(12) + item->fontMetrics.horizontalAdvance(text) + dpiScaledInt(24);
    // maxIconWidth covers the whole menu, so items without an icon reserve the column too and the
    // labels line up.
    if (item->maxIconWidth > 0 || !item->icon.isNull())
        width += dpiScaledInt(16) + dpiScaledInt(8);
    if (!shortcut.isEmpty())
        width += dpiScaledInt(16) + item->fontMetrics.horizontalAdvance(shortcut);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += dpiScaledInt(16);
    // At 96 DPI a label 60 wide needs 12 + 60 + 24 = 96 and is raised to 120; with an icon and a
    // shortcut 40 wide it needs 96 + 24 + 56 = 176.
    return QSize(qMax(width, dpiScaledInt(120)), dpiScaledInt(32));
}

QRect KLiteStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                 SubControl sub, const QWidget *widget) const
{
    if (control == CC_ScrollBar && liteScrollBar(widget))
        return scrollBarRect(option, sub, widget);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

// Line buttons (when shown) are squares at the ends; the handle is at least 24 design
// pixels long and proportional to the page.
QRect KLiteStyle::scrollBarRect(const QStyleOptionComplex *option, SubControl sub,
                                const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    const KLiteScrollBar *liteBar = liteScrollBar(widget);
    if (!bar || !liteBar)
        return QRect();
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect r = bar->rect;
    const int length = horizontal ? r.width() : r.height();
    const int thickness = horizontal ? r.height() : r.width();
    // Each button is capped at half the length, so on a very short bar the two still fit and the
    // groove shrinks towards 0.
    const int subLine = liteBar->isSubLineButtonVisible() ? qMin(thickness, length / 2) : 0;
    const int addLine = liteBar->isAddLineButtonVisible() ? qMin(thickness, length / 2) : 0;
    const int grooveLength = qMax(0, length - subLine - addLine);
    // Computed in 64 bits because the difference of two int limits can overflow an int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // With nothing to scroll the handle fills the groove.
    int handle = grooveLength;
    if (range > 0) {
        // The visible part of the whole: a page of 100 and a range of 300 give 100 / 400 = 0.25,
        // so a groove of 200 gets a handle of 50.
        const double share = double(bar->pageStep) / double(range + bar->pageStep);
        // The minimum length is itself capped by the groove, since qBound() needs a lower bound
        // that does not exceed the upper.
        handle
            = qBound(qMin(dpiScaledInt(24), grooveLength), int(grooveLength * share), grooveLength);
    }
    // The value is mapped onto the free travel, then shifted past the first button. In the example
    // above the travel is 200 - 50 = 150, so a position of 150 in 0 to 300 puts the handle 75 into
    // the groove.
    const int handleStart = subLine
        + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                  grooveLength - handle, bar->upsideDown);
    // Turns an offset and extent along the bar into a rectangle for either orientation.
    auto span = [&](int start, int extent) {
        return horizontal ? QRect(r.x() + start, r.y(), extent, thickness)
                          : QRect(r.x(), r.y() + start, thickness, extent);
    };
    switch (sub) {
    case SC_ScrollBarSubLine:
        return span(0, subLine);
    case SC_ScrollBarAddLine:
        return span(length - addLine, addLine);
    case SC_ScrollBarGroove:
        return span(subLine, grooveLength);
    case SC_ScrollBarSlider:
        return span(handleStart, handle);
    case SC_ScrollBarSubPage:
        return span(subLine, handleStart - subLine);
    case SC_ScrollBarAddPage:
        // What remains of the groove after the handle. Buttons, pages and handle together cover
        // the bar without gaps or overlaps.
        return span(handleStart + handle, subLine + grooveLength - handleStart - handle);
    default:
        return QRect();
    }
}

void KLiteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    // A KLiteMenu paints its own panel and frame.
    if ((element == PE_PanelMenu || element == PE_FrameMenu)
        && qobject_cast<const KLiteMenu *>(widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KLiteStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (qobject_cast<const KLiteMenu *>(widget)) {
        // Skipped so that the base style does not paint over the panel the menu has drawn.
        if (element == CE_MenuEmptyArea)
            return;
        if (element == CE_MenuItem) {
            drawMenuItem(option, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void KLiteStyle::drawMenuItem(const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    const QString themeClass = menuThemeClass(widget);
    // The painter belongs to the caller, so both ways out below must restore it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = item->rect;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const QColor line = KDrawHelper::getColorFromTheme(themeClass, QStringLiteral("separator"),
                                                           QColor(QStringLiteral("#1A0D0D0D")));
        const int y = r.center().y();
        painter->fillRect(QRect(r.left() + dpiScaledInt(8), y, r.width() - 2 * dpiScaledInt(8),
                                qMax(1, dpiScaledInt(1))),
                          line);
        painter->restore();
        return;
    }
    const bool enabled = item->state & State_Enabled;
    // A disabled item gets no highlight even when it is the selected one.
    if (enabled && (item->state & State_Selected)) {
        const QColor hover = KDrawHelper::getColorFromTheme(
            themeClass, KDrawHelper::stateProperty(KDrawHelper::Prop_Background, "hover"),
            QColor(QStringLiteral("#0F0D0D0D")));
        painter->setPen(Qt::NoPen);
        painter->setBrush(hover);
        painter->drawRoundedRect(r, dpiScaledInt(4), dpiScaledInt(4));
    }
    int x = r.left() + dpiScaledInt(12);
    // The same condition and widths as in menuItemSize(), or the label would not fit the measured
    // row.
    if (item->maxIconWidth > 0 || !item->icon.isNull()) {
        const int iconSize = dpiScaledInt(16);
        const QRect iconRect(x, r.top() + (r.height() - iconSize) / 2, iconSize, iconSize);
        item->icon.paint(painter, iconRect, Qt::AlignCenter,
                         enabled ? QIcon::Normal : QIcon::Disabled);
        x += iconSize + dpiScaledInt(8);
    }
    const QColor text = enabled
        ? KDrawHelper::getColorFromTheme(themeClass, KDrawHelper::Prop_Text,
                                         QColor(QStringLiteral("#E50D0D0D")))
        : KDrawHelper::getColorFromTheme(
            themeClass, KDrawHelper::stateProperty(KDrawHelper::Prop_Text, "disabled"),
            QColor(QStringLiteral("#4D0D0D0D")));
    painter->setPen(text);
    painter->setFont(item->font);
    // Label and shortcut share this rectangle, aligned to opposite sides; the gap added in
    // menuItemSize() keeps them apart.
    const QRect textRect(x, r.top(), r.right() - dpiScaledInt(12) - x, r.height());
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    painter->drawText(textRect, flags | Qt::AlignLeft, item->text.section(QLatin1Char('\t'), 0, 0));
    const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
    if (!shortcut.isEmpty())
        painter->drawText(textRect, flags | Qt::AlignRight, shortcut);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow(*item);
        // The arrow sits within the last 16 pixels, the width that menuItemSize() adds for a
        // submenu.
        arrow.rect = QRect(r.right() - dpiScaledInt(16), r.top(), dpiScaledInt(12), r.height());
        // Goes through proxy() so that a style wrapped around this one can still override the
        // arrow.
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
}
