// Window calls across two processes on the X server.

#include "klinepeer.h"
#include "widestring.h"
#include "winwindow.h"

#include <QAbstractNativeEventFilter>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <QX11Info>
#include <QtTest>
#include <algorithm>
#include <xcb/xcb.h>

using platform::toWide;

namespace {

// The peer program: its window, its id of the registered message, and its event lines.
class Peer : public KLinePeer
{
public:
    explicit Peer(const QString &messageName = QStringLiteral("PeerMessage"))
        : KLinePeer(QStringLiteral(PEER_PATH), {messageName})
    {
        const QString ready = waitFor("ready ");
        window = value(ready, "window").toUInt();
        registered = value(ready, "registered").toUInt();
    }

    HWND window = 0;
    UINT registered = 0;
};

class MessageRecorder : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        MSG msg;
        if (!platform::decodeNativeEvent(eventType, message, &msg))
            return false;
        messages.append(msg);
        return true;
    }
    QList<MSG> messages;
};

// Keeps a copy of every carrier event, taken before anything decodes it.
class CarrierRecorder : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &, void *message, long *) override
    {
        const auto *event = static_cast<const xcb_client_message_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE || event->type != atom)
            return false;
        events.append(*event);
        return true;
    }
    xcb_atom_t atom = XCB_ATOM_NONE;
    QList<xcb_client_message_event_t> events;
};

xcb_atom_t internAtom(const QByteArray &name)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

HWND handle(QWidget &widget)
{
    return HWND(widget.winId());
}

QString className(HWND hwnd, int maxCount = MAX_PATH)
{
    WCHAR name[MAX_PATH];
    name[0] = u'?';
    const int length = GetClassNameW(hwnd, name, maxCount);
    const QString text = platform::fromWide(name);
    return length == text.size() ? text : QStringLiteral("<length %1>").arg(length);
}

QRect xGeometry(HWND hwnd)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_get_geometry_reply_t *reply
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, hwnd), nullptr);
    const QRect rect = reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
    free(reply);
    return rect;
}

QList<QtMsgType> warnings;
void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &)
{
    warnings.append(type);
}

} // namespace

class TestWinWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void embedsIntoAWindowOfAnotherProcess();
    void messagesCrossBothWays();
    void carrierWireForm();
    void classNameIsTheClassOfWmClass();
    void registeredMessageIsTheSameInTwoProcesses();
    void unconsumedCarrierIsNotReported();
    void clickGivesTheEmbeddedWindowTheFocus();
    void destroyedParentDoesNotHarm();
    void unknownWindowsAnswerNothing();
};

void TestWinWindow::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs an X server");
}

void TestWinWindow::embedsIntoAWindowOfAnotherProcess()
{
    Peer peer;
    QVERIFY(peer.window);
    QCOMPARE(className(peer.window), QString("PeerClass"));
    QCOMPARE(className(peer.window, 5), QString("Peer"));
    QCOMPARE(GetParent(peer.window), HWND(0));

    QWidget pane;
    const HWND pane_ = handle(pane);
    QVERIFY(SetParent(pane_, peer.window) != 0);
    pane.setGeometry(0, 0, 120, 80);
    pane.show();
    QCOMPARE(GetParent(pane_), peer.window);
    QTRY_COMPARE(xGeometry(pane_), QRect(0, 0, 120, 80));
    pane.setGeometry(0, 0, 200, 90);
    QTRY_COMPARE(xGeometry(pane_), QRect(0, 0, 200, 90));
    QCOMPARE(pane.geometry(), QRect(0, 0, 200, 90));

    QCOMPARE(SetParent(pane_, 0), peer.window);
    QCOMPARE(GetParent(pane_), HWND(0));
}

void TestWinWindow::messagesCrossBothWays()
{
    Peer peer;
    QCOMPARE(PostMessageA(peer.window, WM_USER + 100, 0x100000002ULL, -3), TRUE);
    const QString line = peer.waitFor("message ");
    QCOMPARE(Peer::value(line, "hwnd").toUInt(), peer.window);
    QCOMPARE(Peer::value(line, "msg"), QString("1124"));
    QCOMPARE(Peer::value(line, "wparam"), QString("4294967298"));
    QCOMPARE(Peer::value(line, "lparam"), QString("-3"));

    MessageRecorder recorder;
    qApp->installNativeEventFilter(&recorder);
    QWidget own;
    own.show();
    peer.send(QString("post %1 %2 %3 %4").arg(handle(own)).arg(WM_CLOSE).arg(0x50).arg(0x20000000));
    QCOMPARE(peer.waitFor("posted "), QString("posted ok=1"));
    QTRY_COMPARE(recorder.messages.size(), 1);
    const MSG msg = recorder.messages.first();
    QCOMPARE(msg.hwnd, handle(own));
    QCOMPARE(msg.message, WM_CLOSE);
    QCOMPARE(msg.wParam, WPARAM(0x50));
    QCOMPARE(msg.lParam, LPARAM(0x20000000));
    qApp->removeNativeEventFilter(&recorder);
}

void TestWinWindow::carrierWireForm()
{
    QWidget own;
    own.show();
    const HWND hwnd = handle(own);
    CarrierRecorder raw;
    raw.atom = internAtom("_ARCPANE_WINMSG");
    QVERIFY(raw.atom != XCB_ATOM_NONE);
    qApp->installNativeEventFilter(&raw);

    QCOMPARE(PostMessageA(hwnd, 0x464, 0x1122334455667788ULL, LPARAM(0x99AABBCCDDEEFF00ULL)), TRUE);
    QTRY_COMPARE(raw.events.size(), 1);
    const xcb_client_message_event_t posted = raw.events.takeFirst();
    QCOMPARE(int(posted.format), 32);
    QCOMPARE(posted.window, hwnd);
    const QVector<quint32> data(posted.data.data32, posted.data.data32 + 5);
    QCOMPARE(data, (QVector<quint32>{0x464, 0x55667788, 0xDDEEFF00, 0x11223344, 0x99AABBCC}));

    // A carrier sent by another implementation of the wire form decodes the same way.
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = hwnd;
    event.type = raw.atom;
    const quint32 sent[5] = {WM_CLOSE, 1, 2, 3, 4};
    std::copy(sent, sent + 5, event.data.data32);
    xcb_connection_t *connection = QX11Info::connection();
    xcb_send_event(connection, 0, hwnd, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
    QTRY_COMPARE(raw.events.size(), 1);
    qApp->removeNativeEventFilter(&raw);
    MSG msg;
    QVERIFY(platform::decodeNativeEvent(platform::nativeEventType, &raw.events.first(), &msg));
    QCOMPARE(msg.hwnd, hwnd);
    QCOMPARE(msg.message, WM_CLOSE);
    QCOMPARE(msg.wParam, WPARAM(0x300000001ULL));
    QCOMPARE(msg.lParam, LPARAM(0x400000002LL));
}

void TestWinWindow::classNameIsTheClassOfWmClass()
{
    QWidget own;
    const HWND hwnd = handle(own);
    xcb_connection_t *connection = QX11Info::connection();
    const auto setWmClass = [&](const QByteArray &value) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, hwnd, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, uint32_t(value.size()), value.constData());
    };
    setWmClass(QByteArray("instance\0DirectUIHWND\0", 22));
    QCOMPARE(className(hwnd), QString("DirectUIHWND"));
    setWmClass(QByteArray("instance\0Unterminated", 21));
    QCOMPARE(className(hwnd), QString("Unterminated"));
    setWmClass(QByteArray("instance only"));
    QCOMPARE(className(hwnd), QString());
}

void TestWinWindow::registeredMessageIsTheSameInTwoProcesses()
{
    const QString name
        = QStringLiteral("ArcPaneTestMsg_%1").arg(QCoreApplication::applicationPid());
    Peer peer(name);
    const UINT id = RegisterWindowMessageW(toWide(name).c_str());
    QCOMPARE(peer.registered, id);
    QCOMPARE(RegisterWindowMessageW(toWide(name).c_str()), id);
    QVERIFY(id >= 0xC000);
    QVERIFY(RegisterWindowMessageW(toWide(name + "_other").c_str()) != id);
    QCOMPARE(RegisterWindowMessageW(u""), UINT(0));
    QCOMPARE(RegisterWindowMessageW(nullptr), UINT(0));
}

void TestWinWindow::unconsumedCarrierIsNotReported()
{
    QWidget own;
    own.show();
    MessageRecorder after;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    QCOMPARE(PostMessageA(handle(own), WM_USER + 1, 1, 2), TRUE);
    // A filter installed after the message: it runs first and sees the next one.
    QTest::qWait(200);
    qApp->installNativeEventFilter(&after);
    QCOMPARE(PostMessageA(handle(own), WM_USER + 2, 1, 2), TRUE);
    QTRY_COMPARE(after.messages.size(), 1);
    qApp->removeNativeEventFilter(&after);
    QCOMPARE(PostMessageA(handle(own), WM_USER + 3, 1, 2), TRUE);
    QTest::qWait(200);
    qInstallMessageHandler(previous);
    QCOMPARE(after.messages.first().message, WM_USER + 2);
    QCOMPARE(warnings, QList<QtMsgType>());
}

void TestWinWindow::clickGivesTheEmbeddedWindowTheFocus()
{
    Peer peer;
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QWidget pane;
    SetParent(handle(pane), peer.window);
    pane.setGeometry(0, 0, 100, 100);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));

    SetFocus(handle(other));
    QCOMPARE(GetFocus(), handle(other));
    QTest::mouseClick(pane.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(GetFocus(), handle(pane));
    QCOMPARE(SetFocus(handle(other)), handle(pane));
}

void TestWinWindow::destroyedParentDoesNotHarm()
{
    Peer peer;
    auto *pane = new QWidget;
    const HWND pane_ = handle(*pane);
    SetParent(pane_, peer.window);
    pane->setGeometry(0, 0, 100, 100);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane));

    peer.send("destroy");
    QCOMPARE(peer.waitFor("destroyed"), QString("destroyed"));
    QTRY_VERIFY(!IsWindow(peer.window));
    QCOMPARE(IsWindow(pane_), FALSE);
    QCOMPARE(PostMessageA(peer.window, WM_CLOSE, 0, 0), FALSE);
    QCOMPARE(PostMessageA(pane_, WM_CLOSE, 0, 0), FALSE);
    QCOMPARE(SetFocus(pane_), HWND(0));
    QCOMPARE(GetParent(pane_), HWND(0));
    QCOMPARE(className(peer.window), QString());

    pane->setGeometry(0, 0, 300, 200);
    pane->update();
    QTest::qWait(100);
    delete pane;
    QTest::qWait(100);

    // The process goes on embedding into live windows.
    Peer next;
    QWidget again;
    QVERIFY(SetParent(handle(again), next.window) != 0);
    again.show();
    QCOMPARE(GetParent(handle(again)), next.window);
}

void TestWinWindow::unknownWindowsAnswerNothing()
{
    const HWND missing = 0x7ffffff0;
    QCOMPARE(IsWindow(missing), FALSE);
    QCOMPARE(IsWindow(0), FALSE);
    QCOMPARE(PostMessageA(missing, WM_CLOSE, 0, 0), FALSE);
    QCOMPARE(PostMessageA(0, WM_CLOSE, 0, 0), FALSE);
    QCOMPARE(GetParent(missing), HWND(0));
    QCOMPARE(className(missing), QString());
    QCOMPARE(SetFocus(missing), HWND(0));
    QWidget own;
    QCOMPARE(SetParent(handle(own), missing), HWND(0));
    Peer peer;
    QCOMPARE(SetParent(peer.window, handle(own)), HWND(0)); // not a window of this process
    QVERIFY(!platform::setWindowClass(missing, "X"));
}

QTEST_MAIN(TestWinWindow)
#include "tst_winwindow.moc"
