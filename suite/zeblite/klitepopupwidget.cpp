/*
 * Places a frameless tool-tip window beside an anchor and can hide it again after a delay. popup()
 * fixes the size, asks popupPosition() for a spot on the chosen side, tries the opposite side if
 * that leaves the screen, then moves and shows the window. setPopupDirection() only stores values,
 * so they count from the next popup().
 */
#include "klitepopupwidget.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QGuiApplication>
#include <QScreen>

KLitePopupWidget::KLitePopupWidget(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (KDrawHelper::canBlendWindows())
        setAttribute(Qt::WA_TranslucentBackground);
    autoHideTimer.setSingleShot(true);
    autoHideTimer.setInterval(5000);
    connect(&autoHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void KLitePopupWidget::setPopupDirection(PopupDirection dir, bool flip, int offsetX, int offsetY)
{
    direction = dir;
    flipToFit = flip;
    offset = QPoint(offsetX, offsetY);
}

QPoint KLitePopupWidget::popupPosition(const QRect &anchor, bool centered) const
{
    const int gap = KLiteStyle::dpiScaledInt(4.0);
    const QSize s = size();
    const int alongX = centered ? anchor.center().x() - s.width() / 2 : anchor.left();
    const int alongY = centered ? anchor.center().y() - s.height() / 2 : anchor.top();
    switch (direction) {
    case PopupLeft:
        return QPoint(anchor.left() - gap - s.width(), alongY) + offset;
    case PopupTop:
        return QPoint(alongX, anchor.top() - gap - s.height()) + offset;
    case PopupRight:
        // QRect::right() is the last column inside: an anchor at 100, 50 wide, ends at 149, so a
        // gap of 4 starts the pop-up at 154.
        return QPoint(anchor.right() + 1 + gap, alongY) + offset;
    case PopupBottom:
        break;
    }
    return QPoint(alongX, anchor.bottom() + 1 + gap) + offset;
}

void KLitePopupWidget::popup(QWidget *anchor, bool centered, bool activate, bool autoHide)
{
    if (!anchor)
        return;
    // Must come first, since popupPosition() works from the current size.
    adjustSize();
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QPoint pos = popupPosition(anchorRect, centered);
    const QScreen *screen = QGuiApplication::screenAt(anchorRect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        if (flipToFit && !area.contains(QRect(pos, size()))) {
            // Indexed by PopupDirection, whose values start at 1; entry 0 is a filler.
            static const PopupDirection opposite[]
                = {PopupBottom, PopupRight, PopupBottom, PopupLeft, PopupTop};
            const PopupDirection wanted = direction;
            // popupPosition() reads the member, so it is swapped for one call and then put back.
            direction = opposite[wanted];
            const QPoint flipped = popupPosition(anchorRect, centered);
            direction = wanted;
            // If neither side fits, the wanted one is kept.
            if (area.contains(QRect(flipped, size())))
                pos = flipped;
        }
        // The qMax keeps the upper bound from dropping below the left edge when the pop-up is
        // wider than the screen.
        pos.setX(qBound(area.left(), pos.x(), qMax(area.left(), area.right() + 1 - width())));
    }
    move(pos);
    show();
    raise();
    if (activate)
        activateWindow();
    if (autoHide)
        autoHideTimer.start();
    else
        autoHideTimer.stop();
}
