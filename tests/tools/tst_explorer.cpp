// The file-manager stand-in against a small pipe server of the test's own that embeds a pane.

#include "kexplorerpeer.h"
#include "kpipeclient.h"
#include "previewprotocol.h"
#include "widestring.h"
#include "winhandle.h"
#include "winpipe.h"
#include "winwindow.h"

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <poll.h>

namespace {

// The host's side of the pipe, one connection at a time.
class PipeServer
{
public:
    ~PipeServer()
    {
        hangUp();
    }

    // Waits for a client and its message; answer() or hangUp() ends the connection.
    QJsonObject next()
    {
        pipe = CreateNamedPipeW(platform::previewPipeName);
        pollfd wait = {int(pipe), POLLIN, 0};
        if (pipe == INVALID_HANDLE_VALUE || ::poll(&wait, 1, 10000) != 1
            || !ConnectNamedPipe(pipe, INVALID_HANDLE_VALUE))
            return QJsonObject();
        QByteArray message(1024, '\0');
        DWORD read = 0;
        if (!ReadFile(pipe, message.data(), 1024, &read, INVALID_HANDLE_VALUE, 10000))
            return QJsonObject();
        return QJsonDocument::fromJson(message.left(int(read))).object();
    }
    void answer(const QByteArray &reply)
    {
        DWORD written = 0;
        WriteFile(pipe, reply.constData(), DWORD(reply.size()), &written, INVALID_HANDLE_VALUE);
        hangUp();
    }
    void hangUp()
    {
        if (pipe == INVALID_HANDLE_VALUE)
            return;
        DisconnectNamedPipe(pipe);
        CloseHandle(pipe);
        pipe = INVALID_HANDLE_VALUE;
    }

    HANDLE pipe = INVALID_HANDLE_VALUE;
};

class ResizeRecorder : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        MSG msg;
        if (!platform::decodeNativeEvent(eventType, message, &msg) || msg.message != id)
            return false;
        messages.append(msg);
        return true;
    }
    const UINT id = RegisterWindowMessageW(platform::resizeMessageName);
    QList<MSG> messages;
};

// The file-manager side, with its window handles from its first line.
class Explorer : public KExplorerPeer
{
public:
    Explorer() : KExplorerPeer(QStringLiteral(EXPLORER_PATH)) { }
};

QString className(HWND hwnd)
{
    WCHAR name[MAX_PATH] = {};
    GetClassNameW(hwnd, name, MAX_PATH);
    return platform::fromWide(name);
}

} // namespace

class TestExplorer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowChainHasTheViewAsThirdAncestor();
    void previewRoundTrip();
    void reactsToPostedMessages();
    void closesOnWmClose();
    void reportsAMissingHost();

private:
    QTemporaryDir runtime;
};

void TestExplorer::initTestCase()
{
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

void TestExplorer::windowChainHasTheViewAsThirdAncestor()
{
    Explorer explorer;
    const HWND preview = explorer.handle("preview");
    QVERIFY(preview);
    HWND ancestor = preview;
    QStringList classes;
    for (int i = 0; i < 4; ++i) {
        ancestor = GetParent(ancestor);
        classes.append(className(ancestor));
    }
    QCOMPARE(classes.mid(0, 3),
             (QStringList{"PreviewHostFrame", "PreviewPaneFrame", "DirectUIHWND"}));
    QCOMPARE(classes.at(3), QString("ArcpaneExplorer"));
    QCOMPARE(GetParent(ancestor), HWND(0));
    QCOMPARE(explorer.handle("directui"), GetParent(GetParent(GetParent(preview))));
}

void TestExplorer::previewRoundTrip()
{
    PipeServer server;
    ResizeRecorder recorder;
    qApp->installNativeEventFilter(&recorder);
    Explorer explorer;
    const HWND preview = explorer.handle("preview");

    explorer.send("create /data/Größe.zip");
    const QJsonObject create = server.next();
    QCOMPARE(create.value("cmd").toString(), QString("CREATE"));
    QCOMPARE(create.value("hwndParent").toString(), QString::number(preview));
    QCOMPARE(create.value("filePath").toString(), QString("/data/Größe.zip"));
    QWidget pane;
    QPalette red = pane.palette();
    red.setColor(QPalette::Window, Qt::red);
    pane.setPalette(red);
    pane.setAutoFillBackground(true);
    const HWND handle = HWND(pane.winId());
    SetParent(handle, preview);
    pane.show();
    server.answer(QByteArray("{\"hwndPreview\":\"") + QByteArray::number(handle) + "\"}");

    const QString first = explorer.waitFor("resize-posted ");
    QCOMPARE(KLinePeer::value(first, "hwnd").toUInt(), handle);
    QCOMPARE(KLinePeer::value(first, "ok"), QString("1"));
    QTRY_COMPARE(recorder.messages.size(), 1);
    MSG msg = recorder.messages.last();
    QCOMPARE(msg.hwnd, handle);
    QCOMPARE(msg.lParam, LPARAM(handle));
    QCOMPARE(msg.wParam,
             WPARAM(KLinePeer::value(first, "width").toUInt()
                    | KLinePeer::value(first, "height").toUInt() << 16));
    pane.setGeometry(0, 0, int(msg.wParam & 0xffff), int(msg.wParam >> 16));

    explorer.send("resize 700 450");
    const QString second = explorer.waitFor("resize-posted ");
    QTRY_COMPARE(recorder.messages.size(), 2);
    msg = recorder.messages.last();
    QCOMPARE(msg.wParam,
             WPARAM(KLinePeer::value(second, "width").toUInt()
                    | KLinePeer::value(second, "height").toUInt() << 16));
    QVERIFY(KLinePeer::value(second, "width").toInt() < KLinePeer::value(first, "width").toInt());
    pane.setGeometry(0, 0, int(msg.wParam & 0xffff), int(msg.wParam >> 16));
    qApp->removeNativeEventFilter(&recorder);

    // Taken again until the pane has painted at its new size (a loaded machine is slow to).
    const QString file = runtime.filePath("shot.png");
    QImage shot;
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTest::qWait(100);
        explorer.send("screenshot " + file);
        QCOMPARE(KLinePeer::value(explorer.waitFor("screenshot "), "ok"), QString("1"));
        shot = QImage(file);
        if (QColor(shot.pixel(shot.width() - 20, shot.height() / 2)) == QColor(Qt::red))
            break;
    }
    QCOMPARE(shot.size(), QSize(700, 450));
    QCOMPARE(QColor(shot.pixel(shot.width() - 20, shot.height() / 2)), QColor(Qt::red));

    explorer.send("close");
    const QJsonObject close = server.next();
    server.hangUp();
    QCOMPARE(close.value("cmd").toString(), QString("CLOSE"));
    QCOMPARE(close.value("hwndPreview").toString(), QString::number(handle));
    QVERIFY(!explorer.waitFor("noreply cmd=CLOSE").isEmpty());

    explorer.send("quit explorer");
    const QJsonObject quit = server.next();
    server.hangUp();
    QCOMPARE(quit.value("cmd").toString(), QString("QUIT"));
    QCOMPARE(quit.value("quitSource").toString(), QString("explorer"));
}

void TestExplorer::reactsToPostedMessages()
{
    Explorer explorer;
    const HWND preview = explorer.handle("preview");
    const HWND view = explorer.handle("directui");
    QVERIFY(QTest::qWaitFor([&] { return IsWindow(view) && SetFocus(view) != 0; }));

    QCOMPARE(PostMessageA(preview, WM_USER + 100, 0, 0), TRUE);
    QCOMPARE(KLinePeer::value(explorer.waitFor("host-gone "), "hwnd").toUInt(), preview);

    // A key down alone, or the keys out of order, close nothing.
    QCOMPARE(PostMessageA(view, WM_SYSKEYDOWN, 0x50, 0x20000000), TRUE);
    QCOMPARE(PostMessageA(view, WM_SYSKEYUP, 0x50, 0x20000000), TRUE);
    QCOMPARE(PostMessageA(view, WM_SYSKEYDOWN, 0x50, 0x20000000), TRUE);
    QCOMPARE(PostMessageA(view, WM_CHAR, 0x70, 0), TRUE);
    QCOMPARE(PostMessageA(view, WM_SYSKEYUP, 0x50, 0x20000000), TRUE);
    const QString closed = explorer.waitFor("preview-closed ");
    QCOMPARE(KLinePeer::value(closed, "hwnd").toUInt(), view);
    QCOMPARE(KLinePeer::value(closed, "focus").toUInt(), view);
    QStringList keys;
    for (const QString &line : qAsConst(explorer.lines)) {
        if (line.startsWith(QString("message hwnd=%1 ").arg(view)))
            keys << line.section(u' ', 2);
    }
    QCOMPARE(
        keys,
        (QStringList{"msg=260 wparam=80 lparam=536870912", "msg=261 wparam=80 lparam=536870912",
                     "msg=260 wparam=80 lparam=536870912", "msg=258 wparam=112 lparam=0",
                     "msg=261 wparam=80 lparam=536870912"}));
    QCOMPARE(explorer.lines.filter("preview-closed").size(), 1);
}

void TestExplorer::closesOnWmClose()
{
    Explorer explorer;
    QCOMPARE(PostMessageA(explorer.handle("preview"), WM_CLOSE, 0, 0), TRUE);
    QVERIFY(!explorer.waitFor("wm-close ").isEmpty());
    QVERIFY(!explorer.waitFor("closed").isEmpty());
    // Reading the lines runs the event loop, which may already have seen the stand-in end.
    QTRY_COMPARE_WITH_TIMEOUT(explorer.process.state(), QProcess::NotRunning, 10000);
    QCOMPARE(explorer.process.exitCode(), 0);
}

void TestExplorer::reportsAMissingHost()
{
    Explorer explorer;
    explorer.send("create /a.zip");
    QVERIFY(KLinePeer::value(explorer.waitFor("error "), "cmd") == "CREATE");
    explorer.send("windows");
    QVERIFY(!explorer.waitFor("windows ").isEmpty());
}

QTEST_MAIN(TestExplorer)
#include "tst_explorer.moc"
