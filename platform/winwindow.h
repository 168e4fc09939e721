#pragma once

// Window calls over the X server of Qt's xcb platform. Every call answers 0 / FALSE / empty
// when there is no X connection.
//
// A posted message travels as a ClientMessage of format 32 and type "_ARCPANE_WINMSG":
// data32[0] = message, [1] = low 32 bits of wParam, [2] = low 32 bits of lParam,
// [3] = high 32 bits of wParam, [4] = high 32 bits of lParam, sent with event mask 0 so that
// the client that created the window receives it.

#include "wintypes.h"

#include <QByteArray>
#include <QString>

// Posts the message to the window; FALSE when the window does not exist.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The same id for the same name in every process on the display; 0 on failure.
UINT RegisterWindowMessageW(LPCWSTR name);

BOOL IsWindow(HWND hwnd);

// The parent window; 0 for a top-level window (the root counts as none) or an unknown one.
HWND GetParent(HWND hwnd);

// Copies the class string of the window's WM_CLASS, cut to maxCount - 1 characters and
// zero-terminated; returns the number of characters copied, 0 when it has none.
int GetClassNameW(HWND hwnd, LPWSTR className, int maxCount);

// Gives the window the X input focus; returns the window that had it, 0 on failure.
HWND SetFocus(HWND hwnd);

// The window that has the X input focus; 0 for none.
HWND GetFocus();

// Puts one of this process's own windows into newParent (0: makes it top-level again) and
// returns the old parent (the root window for a top-level one), 0 on failure. The foreign parent is
// kept as a QWindow while it holds children; the child takes the X input focus when clicked. Call
// it before the child is shown.
HWND SetParent(HWND child, HWND newParent);

namespace platform {

// Waits until the X server has carried out the window requests made so far, as Windows
// carries them out at once.
void flushWindowRequests();

// Sets WM_CLASS of the window to the instance and class name className.
bool setWindowClass(HWND hwnd, const QString &className);

// The native event type of Qt's xcb platform.
inline constexpr char nativeEventType[] = "xcb_generic_event_t";

// Fills msg from a posted message's carrier event; false for every other native event.
// Carrier events that no filter consumes are consumed by the platform layer.
bool decodeNativeEvent(const QByteArray &eventType, void *message, MSG *msg);

} // namespace platform
