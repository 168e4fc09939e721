#include "winwindow.h"

#include "kmessagecarriersink.h"
#include "kwindowembedder.h"
#include "widestring.h"
#include "x11connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

using platform::x11Atom;
using platform::x11Connection;

namespace {

// Registered message ids are offset like Windows' so that they never meet a fixed message.
constexpr UINT registeredMessageBase = 0xC000;

struct FreeDeleter
{
    void operator()(void *p) const
    {
        std::free(p);
    }
};
template<typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t carrierAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = x11Atom(connection, QByteArrayLiteral("_ARCPANE_WINMSG"));
    return atom;
}

bool succeeded(xcb_connection_t *connection, xcb_void_cookie_t cookie)
{
    XcbReply<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
    return !error;
}

XcbReply<xcb_query_tree_reply_t> queryTree(xcb_connection_t *connection, HWND hwnd)
{
    return XcbReply<xcb_query_tree_reply_t>(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, hwnd), nullptr));
}

QWindow *ownWindow(HWND hwnd)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow *window : windows) {
        if (window->handle() && window->type() != Qt::ForeignWindow && window->winId() == hwnd)
            return window;
    }
    return nullptr;
}

void installCarrierSink()
{
    KMessageCarrierSink::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installCarrierSink)

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !hwnd)
        return FALSE;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = hwnd;
    event.type = carrierAtom(connection);
    const quint64 l = quint64(lParam);
    event.data.data32[0] = message;
    event.data.data32[1] = quint32(wParam);
    event.data.data32[2] = quint32(l);
    event.data.data32[3] = quint32(wParam >> 32);
    event.data.data32[4] = quint32(l >> 32);
    const xcb_void_cookie_t cookie = xcb_send_event_checked(
        connection, 0, hwnd, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    return succeeded(connection, cookie) ? TRUE : FALSE;
}

UINT RegisterWindowMessageW(LPCWSTR name)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !name || !*name)
        return 0;
    const xcb_atom_t atom = x11Atom(connection, platform::fromWide(name).toUtf8());
    return atom == XCB_ATOM_NONE ? 0 : registeredMessageBase + atom;
}

BOOL IsWindow(HWND hwnd)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !hwnd)
        return FALSE;
    XcbReply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, hwnd), nullptr));
    return reply ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !hwnd)
        return 0;
    const auto tree = queryTree(connection, hwnd);
    if (!tree || tree->parent == tree->root)
        return 0;
    return tree->parent;
}

int GetClassNameW(HWND hwnd, LPWSTR className, int maxCount)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !hwnd || !className || maxCount <= 0)
        return 0;
    className[0] = 0;
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, hwnd, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
        nullptr));
    if (!reply || reply->format != 8)
        return 0;
    // "instance\0class\0"
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    const int start = value.indexOf('\0') + 1;
    if (start <= 0 || start >= value.size())
        return 0;
    int end = value.indexOf('\0', start);
    if (end < 0)
        end = value.size();
    const QString name = QString::fromLatin1(value.mid(start, end - start)).left(maxCount - 1);
    std::memcpy(className, name.utf16(), size_t(name.size()) * sizeof(WCHAR));
    className[name.size()] = 0;
    return name.size();
}

HWND SetFocus(HWND hwnd)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !hwnd)
        return 0;
    const HWND previous = GetFocus();
    const xcb_void_cookie_t cookie
        = xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, hwnd, XCB_CURRENT_TIME);
    return succeeded(connection, cookie) ? previous : 0;
}

HWND GetFocus()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return 0;
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return 0;
    return focus->focus;
}

HWND SetParent(HWND child, HWND newParent)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !child)
        return 0;
    QWindow *window = ownWindow(child);
    if (!window || (newParent && !IsWindow(newParent)))
        return 0;
    const auto tree = queryTree(connection, child);
    if (!tree)
        return 0;
    KWindowEmbedder::instance()->embed(window, newParent);
    return tree->parent;
}

namespace platform {

// The server answers a client's requests in order: with this answer, all before it are done.
void flushWindowRequests()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const XcbReply<xcb_get_input_focus_reply_t> answer(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool setWindowClass(HWND hwnd, const QString &className)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !hwnd)
        return false;
    const QByteArray name = className.toLatin1();
    const QByteArray value = name + '\0' + name + '\0';
    const xcb_void_cookie_t cookie = xcb_change_property_checked(
        connection, XCB_PROP_MODE_REPLACE, hwnd, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        uint32_t(value.size()), value.constData());
    return succeeded(connection, cookie);
}

bool decodeNativeEvent(const QByteArray &eventType, void *message, MSG *msg)
{
    if (!message || eventType != nativeEventType)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    xcb_connection_t *connection = x11Connection();
    if (!connection || client->format != 32 || client->type != carrierAtom(connection))
        return false;
    const quint32 *data = client->data.data32;
    msg->hwnd = client->window;
    msg->message = data[0];
    msg->wParam = WPARAM(data[1]) | WPARAM(data[3]) << 32;
    msg->lParam = LPARAM(quint64(data[2]) | quint64(data[4]) << 32);
    return true;
}

} // namespace platform
