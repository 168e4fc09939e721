// Without an X display every window call answers nothing.

#include "previewprotocol.h"
#include "widestring.h"
#include "winwindow.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>
#include <xcb/xcb.h>

class TestWinNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void windowCallsAnswerNothing();
};

void TestWinNoDisplay::windowCallsAnswerNothing()
{
    QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
    QWindow window;
    window.create();
    const HWND hwnd = HWND(window.winId());
    WCHAR name[MAX_PATH] = {u'x', 0};

    QCOMPARE(PostMessageA(hwnd, WM_CLOSE, 0, 0), FALSE);
    QCOMPARE(RegisterWindowMessageW(platform::resizeMessageName), UINT(0));
    QCOMPARE(IsWindow(hwnd), FALSE);
    QCOMPARE(GetParent(hwnd), HWND(0));
    QCOMPARE(GetClassNameW(hwnd, name, MAX_PATH), 0);
    QCOMPARE(SetFocus(hwnd), HWND(0));
    QCOMPARE(GetFocus(), HWND(0));
    QCOMPARE(SetParent(hwnd, 0x200001), HWND(0));
    QCOMPARE(window.parent(), nullptr);
    QVERIFY(!platform::setWindowClass(hwnd, "X"));

    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    MSG msg;
    QVERIFY(!platform::decodeNativeEvent(platform::nativeEventType, &event, &msg));
    QVERIFY(!platform::decodeNativeEvent("windows_generic_MSG", &event, &msg));
}

QTEST_MAIN(TestWinNoDisplay)
#include "tst_winnodisplay.moc"
