#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

// A frameless pop-up window placed beside an anchor widget.
class KLitePopupWidget : public QWidget
{
    Q_OBJECT
public:
    enum PopupDirection { PopupLeft = 1, PopupTop = 2, PopupRight = 3, PopupBottom = 4 };

    explicit KLitePopupWidget(QWidget *owner);

    // Side of the anchor to open on; flipToFit opens on the opposite side when the
    // pop-up would leave the screen; the offsets move it further.
    void setPopupDirection(PopupDirection direction, bool flipToFit, int offsetX, int offsetY);

    // Shows the pop-up beside anchor: centred along the anchor's side, or aligned to its
    // start; activate gives it focus; autoHide hides it after five seconds.
    void popup(QWidget *anchor, bool centered, bool activate, bool autoHide);

protected:
    QPoint popupPosition(const QRect &anchorRect, bool centered) const;

private:
    PopupDirection direction = PopupBottom;
    bool flipToFit = true;
    QPoint offset;
    QTimer autoHideTimer;
};
