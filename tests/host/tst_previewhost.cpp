/*
 * Runs the preview host as a process of its own, sends it JSON requests over a pipe and checks
 * replies, window parentage, logged usage actions and a clean exit. init() gives a test a new
 * fixture and an empty message record; cleanup() undoes both the fixture and the parent windows.
 * The test object is also the application's native event filter, so messages sent to this
 * process's windows end up in received, sorted by window. Most tests start the host, make a parent
 * window, send something and then ask for one more pane, which shows that the host still serves.
 */
#include "khostfixture.h"
#include "winhandle.h"
#include "winpipe.h"
#include "winwindow.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <memory>
#include <sys/stat.h>

namespace {

// Expected once in a parent window whose pane is still open when the host quits, and not at all
// where the pane was closed earlier.
constexpr UINT hostGoneMessage = 0x464;
// Has to differ from hostGoneMessage, or drainMessages() could take the one for the other.
constexpr UINT markerMessage = WM_USER + 7;

// JSON written with single quotes, for readability.
QString json(const char *text)
{
    // Every single quote is replaced, so the text can't hold an apostrophe of its own:
    // {'cmd':'QUIT'} becomes {"cmd":"QUIT"}. Placeholders such as %1 pass through unchanged and
    // are filled in later.
    return QString::fromUtf8(text).replace(u'\'', u'"');
}

} // namespace

// QObject has to stay the first base, as moc demands; the second base lets the same object be
// installed as the application's event filter.
class TestPreviewHost : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void usageEventsOfStartAndQuit_data();
    void usageEventsOfStartAndQuit();
    void secondStartReturnsAtOnce();
    void createPutsPaneIntoParent();
    void servesWithStandardInputClosed();
    void closeOfUnknownHandleChangesNothing();
    void nonRegularFileFailsAtOnce_data();
    void nonRegularFileFailsAtOnce();
    void quitClosesPanesAndNotifiesTheirWindows();
    void requestSizeLimit_data();
    void requestSizeLimit();
    void servedRequests_data();
    void servedRequests();
    void droppedRequests_data();
    void droppedRequests();
    void onlyFirstMessageRead();
    void createBeforeEventLoopAnswered();
    void silentClientDropped();
    void clientGoneBeforeReply();
    void exitsWhenStoppedWaitingForClient();
    void fileManagerSide();

private:
    HWND newParentWindow();
    // Waits until every message posted to own windows before now has arrived.
    bool drainMessages();

    // Lives as long as the test object, so the archive written once in initTestCase() serves all
    // tests.
    QTemporaryDir samples;
    QString archive;
    std::unique_ptr<KHostFixture> fixture;
    // Owned here and deleted in cleanup(); the tests themselves hold only the handles.
    QList<QWidget *> windows;
    // Message numbers in order of arrival. A window that got none has no key, and value() then
    // gives an empty list.
    QHash<HWND, QList<UINT>> received;
};

bool TestPreviewHost::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    MSG msg;
    // What doesn't decode as a window message goes on to Qt untouched. For the others, returning
    // true below ends their handling here.
    if (!platform::decodeNativeEvent(eventType, message, &msg))
        return false;
    received[msg.hwnd].append(msg.message);
    return true;
}

void TestPreviewHost::initTestCase()
{
    qApp->installNativeEventFilter(this);
    archive = samples.filePath(QStringLiteral("sample.zip"));
    // When this fails, Qt Test runs none of the test functions, so they can rely on the archive
    // being there.
    QVERIFY(writeSampleArchive(archive, 50));
}

void TestPreviewHost::init()
{
    fixture = std::make_unique<KHostFixture>();
    QVERIFY(fixture->isValid());
    received.clear();
}

void TestPreviewHost::cleanup()
{
    // The fixture goes first, so the parent windows still exist while it is torn down.
    fixture.reset();
    qDeleteAll(windows);
    windows.clear();
    // The environment outlasts a single test; without this, a later test's host could inherit the
    // driver setting.
    qunsetenv("ARCPANE_TEST_DRIVER");
}

HWND TestPreviewHost::newParentWindow()
{
    auto *window = new QWidget;
    window->resize(400, 300);
    window->show();
    windows.append(window);
    // winId() makes the widget a native window, which gives it a handle that can be passed to the
    // host in a request.
    return HWND(window->winId());
}

bool TestPreviewHost::drainMessages()
{
    // A window of its own takes the marker, so the lists that a test compares for its windows stay
    // unchanged. Without this wait, an empty list could just mean that a message was still on its
    // way.
    const HWND own = newParentWindow();
    PostMessageA(own, markerMessage, 0, 0);
    return QTest::qWaitFor([&] { return received.value(own).contains(markerMessage); }, 10000);
}

void TestPreviewHost::usageEventsOfStartAndQuit_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("quit");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("both named") << QStringList{"/launchSource=explorer"}
                                << json("{'cmd':'QUIT','quitSource':'explorer_exit'}").toUtf8()
                                << QStringList{"explorer", "explorer_exit"};
    // Covers two things at once: the switch name in another case, and a colon instead of the
    // equals sign. With no quitSource in the request, the quit action is logged as empty text.
    QTest::newRow("upper-case switch")
        << QStringList{"/LAUNCHSOURCE:explorer"} << json("{'cmd':'QUIT'}").toUtf8()
        << QStringList{"explorer", ""};
    // A quitSource that is a number counts as none: the 5 isn't turned into "5", and the action is
    // empty.
    QTest::newRow("none") << QStringList() << json("{'cmd':'QUIT','quitSource':5}").toUtf8()
                          << QStringList{"", ""};
}

void TestPreviewHost::usageEventsOfStartAndQuit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, quit);
    QFETCH(QStringList, actions);
    QVERIFY(fixture->start(arguments));
    QVERIFY(fixture->request(quit).isEmpty());
    // The log is compared only after the exit, when it is final: one action for the start, one for
    // the quit and nothing else.
    QVERIFY(fixture->waitForExit());
    QCOMPARE(fixture->usageActions(), actions);
}

void TestPreviewHost::secondStartReturnsAtOnce()
{
    QVERIFY(fixture->start());
    QProcess *second = fixture->launch({QStringLiteral("/launchSource=second")});
    // The second process must end by itself while the first is still running.
    QVERIFY(second->waitForFinished(20000));
    QVERIFY(KHostFixture::endedCleanly(second));
    fixture->quit(QStringLiteral("bye"));
    QVERIFY(fixture->waitForExit());
    // "second" is absent, so the extra start logged nothing, and "bye" shows that the first host
    // was still there to take the quit.
    QCOMPARE(fixture->usageActions(), (QStringList{"test", "bye"}));
}

void TestPreviewHost::createPutsPaneIntoParent()
{
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    const QByteArray reply = fixture->request(KHostFixture::createRequest(parent, archive));
    // The handle travels as decimal text. A missing key or text that isn't a number converts to 0,
    // which the next check catches.
    const HWND first = HWND(
        QJsonDocument::fromJson(reply).object().value("hwndPreview").toString().toULongLong());
    QVERIFY(first);
    // Compares the whole text, so added spaces or further keys fail too. A handle of 4194307 must
    // give {"hwndPreview":"4194307"}.
    QCOMPARE(QString::fromUtf8(reply), json("{'hwndPreview':'%1'}").arg(first));
    const HWND second = fixture->create(parent, archive);
    QVERIFY(second && second != first);
    QCOMPARE(GetParent(first), parent);
    QCOMPARE(GetParent(second), parent);
}

void TestPreviewHost::servesWithStandardInputClosed()
{
    // Descriptor 0 is then the first that the host opens.
    QVERIFY(fixture->start({QStringLiteral("/launchSource=test")}, true));
    const HWND parent = newParentWindow();
    const HWND pane = fixture->create(parent, archive);
    QVERIFY(pane);
    QCOMPARE(GetParent(pane), parent);
    fixture->quit(QStringLiteral("bye"));
    QVERIFY(fixture->waitForExit());
    // Only the first two actions count here; whatever is logged after "loading" is left open.
    QCOMPARE(fixture->usageActions().mid(0, 2), (QStringList{"test", "loading"}));
}

void TestPreviewHost::closeOfUnknownHandleChangesNothing()
{
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    const HWND pane = fixture->create(parent, archive);
    QVERIFY(pane);
    // One pane has been created so far, so pane + 1 is a number that no create() has returned.
    fixture->close(pane + 1);
    QVERIFY(fixture->create(parent, archive));
    QVERIFY(IsWindow(pane));
    QCOMPARE(GetParent(pane), parent);
    fixture->close(pane);
    // The window's end is polled for, as it may come some time after close() returns.
    QTRY_VERIFY_WITH_TIMEOUT(!IsWindow(pane), 10000);
}

void TestPreviewHost::nonRegularFileFailsAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("closedAtOnce");
    // Opening a FIFO without a writer blocks: a listing that did so held the pane's
    // destructor, and with it the host, for good.
    QTest::newRow("FIFO, closed at once") << "fifo" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    // Reading this device never reaches an end, so a listing that read it like an archive would
    // not finish.
    QTest::newRow("character device") << "/dev/zero" << false;
}

void TestPreviewHost::nonRegularFileFailsAtOnce()
{
    QFETCH(QString, file);
    QFETCH(bool, closedAtOnce);
    // An absolute name is used as it stands; "fifo" becomes a path in the fixture's own folder,
    // where the next step creates it.
    const QString path = file.startsWith(u'/') ? file : fixture->filePath(file);
    if (file == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    const HWND pane = fixture->create(parent, path);
    // Even for such a file the request itself succeeds and yields a pane. The failure shows only
    // later, as the action "preview_error".
    QVERIFY(pane);
    // Skipping the wait lets the close arrive while the listing may still be under way, the case
    // in which a blocked listing would hold up the pane's destruction.
    if (!closedAtOnce)
        QTRY_VERIFY_WITH_TIMEOUT(fixture->usageActions().contains("preview_error"), 20000);
    fixture->close(pane);
    QVERIFY(fixture->create(parent, archive));
    fixture->quit(QStringLiteral("bye"));
    QVERIFY(fixture->waitForExit());
}

void TestPreviewHost::quitClosesPanesAndNotifiesTheirWindows()
{
    QVERIFY(fixture->start());
    const HWND kept = newParentWindow();
    const HWND alsoKept = newParentWindow();
    const HWND closed = newParentWindow();
    const HWND keptPane = fixture->create(kept, archive);
    const HWND alsoKeptPane = fixture->create(alsoKept, archive);
    const HWND closedPane = fixture->create(closed, archive);
    QVERIFY(keptPane && alsoKeptPane && closedPane);
    fixture->close(closedPane);
    fixture->quit(QStringLiteral("bye"));
    QVERIFY(fixture->waitForExit());
    // Only looks for "bye" among the actions, since the panes log actions of their own as well.
    QVERIFY(fixture->usageActions().contains("bye"));
    QVERIFY(!IsWindow(keptPane) && !IsWindow(alsoKeptPane));
    // The host's exit is seen through its process, but its notices come as window messages and may
    // arrive later.
    QVERIFY(drainMessages());
    // Equality with a list of one means exactly one notice and no other recorded message, not
    // merely that a notice came.
    QCOMPARE(received.value(kept), QList<UINT>{hostGoneMessage});
    QCOMPARE(received.value(alsoKept), QList<UINT>{hostGoneMessage});
    // This window lost its pane before the quit, so it must hear nothing.
    QVERIFY(received.value(closed).isEmpty());
}

void TestPreviewHost::requestSizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("served");
    QTest::newRow("1023 bytes") << 1023 << true;
    QTest::newRow("1024 bytes") << 1024 << false;
}

void TestPreviewHost::requestSizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, served);
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    // The size of a request with an empty path. The path is then filled with one-byte characters
    // up to the wanted total: if the frame took 60 bytes, a size of 1023 would need 963 of them.
    const int frame = KHostFixture::createRequest(parent, QString()).size();
    const QByteArray request = KHostFixture::createRequest(parent, QString(size - frame, u'x'));
    QCOMPARE(request.size(), size);
    QCOMPARE(!fixture->request(request).isEmpty(), served);
    // Whether the request was answered or dropped, the host must go on serving.
    QVERIFY(fixture->create(parent, archive));
}

void TestPreviewHost::servedRequests_data()
{
    // %1: a parent window, %2: the archive, %3: the parent with a bit above the low 32 set.
    QTest::addColumn<QString>("request");
    QTest::newRow("trailing newline")
        << json("{'cmd':'CREATE','hwndParent':'%1','filePath':'%2'}\n");
    QTest::newRow("surrounded by spaces")
        << json("  {'cmd':'CREATE','hwndParent':'%1','filePath':'%2'}  ");
    QTest::newRow("other keys ignored")
        << json("{'cmd':'CREATE','hwndParent':'%1','filePath':'%2','hwndPreview':7}");
    QTest::newRow("parent beyond 32 bits")
        << json("{'cmd':'CREATE','hwndParent':'%3','filePath':'%2'}");
}

void TestPreviewHost::servedRequests()
{
    QFETCH(QString, request);
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    // Sets bit 32 above the real handle: a parent of 5 becomes 4294967301. The pane must still end
    // up in window 5, so the upper half has to be ignored.
    const quint64 wide = (quint64(1) << 32) | quint64(parent);
    request.replace(QLatin1String("%1"), QString::number(parent))
        .replace(QLatin1String("%2"), archive)
        .replace(QLatin1String("%3"), QString::number(wide));
    const QByteArray reply = fixture->request(request.toUtf8());
    const HWND pane = HWND(
        QJsonDocument::fromJson(reply).object().value("hwndPreview").toString().toULongLong());
    QVERIFY2(pane, reply.constData());
    QCOMPARE(GetParent(pane), parent);
}

void TestPreviewHost::droppedRequests_data()
{
    // %1: a parent window, %2: an open pane, %3: the archive.
    QTest::addColumn<QString>("request");
    QTest::newRow("empty message") << "";
    QTest::newRow("not JSON") << "CREATE %1";
    QTest::newRow("array") << json("['CREATE', '%1']");
    QTest::newRow("cmd not text") << json("{'cmd': 1}");
    QTest::newRow("unknown command")
        << json("{'cmd': 'OPEN', 'hwndParent': '%1', 'filePath': 'a.zip'}");
    // Command names are matched with their case, unlike the switch on the host's command line.
    QTest::newRow("lower-case command")
        << json("{'cmd': 'create', 'hwndParent': '%1', 'filePath': 'a.zip'}");
    QTest::newRow("numeric parent")
        << json("{'cmd': 'CREATE', 'hwndParent': %1, 'filePath': 'a.zip'}");
    QTest::newRow("zero parent") << json(
        "{'cmd': 'CREATE', 'hwndParent': '0', 'filePath': 'a.zip'}");
    // Only plain decimal digits are accepted, so a 0x prefix makes the handle invalid.
    QTest::newRow("parent not a number")
        << json("{'cmd': 'CREATE', 'hwndParent': '0x%1', 'filePath': 'a.zip'}");
    QTest::newRow("no path") << json("{'cmd': 'CREATE', 'hwndParent': '%1'}");
    QTest::newRow("numeric path") << json("{'cmd': 'CREATE', 'hwndParent': '%1', 'filePath': 7}");
    // The doubled backslash leaves a JSON escape for a zero character in the text. Code that cut
    // the path at the zero would be left with the name of the real archive and open it, instead of
    // dropping the request.
    QTest::newRow("zero in the path")
        << json("{'cmd': 'CREATE', 'hwndParent': '%1', 'filePath': '%3\\u0000.txt'}");
    QTest::newRow("numeric close handle") << json("{'cmd': 'CLOSE', 'hwndPreview': %2}");
    QTest::newRow("zero close handle") << json("{'cmd': 'CLOSE', 'hwndPreview': '0'}");
    QTest::newRow("no close handle") << json("{'cmd': 'CLOSE'}");
    // The last filePath alone would be acceptable. A parser that quietly keeps the last of two
    // equal keys would therefore let this through, so the repetition itself has to be noticed.
    QTest::newRow("key twice") << json(
        "{'cmd': 'CREATE', 'hwndParent': '%1', 'filePath': {'a': 1}, 'filePath': 'a.zip'}");
    // Here the repeated key sits in an object inside an array, under a key that would otherwise be
    // ignored. The check for repetition must reach every depth.
    QTest::newRow("nested key twice") << json(
        "{'cmd': 'CREATE', 'hwndParent': '%1', 'filePath': 'a.zip', 'x': [{'k': [], 'k': 1}]}");
}

void TestPreviewHost::droppedRequests()
{
    QFETCH(QString, request);
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    const HWND pane = fixture->create(parent, archive);
    QVERIFY(pane);
    request.replace(QLatin1String("%1"), QString::number(parent))
        .replace(QLatin1String("%2"), QString::number(pane))
        .replace(QLatin1String("%3"), archive);
    QVERIFY(fixture->request(request.toUtf8()).isEmpty());
    QVERIFY(fixture->create(parent, archive));
    // The rows with a CLOSE command aim at this pane or at no valid one, and it must survive them
    // all.
    QVERIFY(IsWindow(pane));
    // One "loading" for the pane opened at the start and one for the pane after the dropped
    // request; a third would mean that the request had opened a pane without replying.
    QCOMPARE(fixture->usageActions().count("loading"), 2);
}

void TestPreviewHost::onlyFirstMessageRead()
{
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    const HANDLE client = fixture->connect();
    QVERIFY(client != INVALID_HANDLE_VALUE);
    const QByteArray request = KHostFixture::createRequest(parent, archive);
    QVERIFY(KHostFixture::send(client, request));
    // Sent before the reply is read, so the second message is already on the same connection when
    // the first is answered.
    QVERIFY(KHostFixture::send(client, request));
    const QByteArray reply = readReply(client);
    CloseHandle(client);
    QVERIFY(QJsonDocument::fromJson(reply).object().contains("hwndPreview"));
    QVERIFY(fixture->create(newParentWindow(), archive));
    // The first message and the separate create() make two; serving the second message as well
    // would make three.
    QCOMPARE(fixture->usageActions().count("loading"), 2);
}

void TestPreviewHost::createBeforeEventLoopAnswered()
{
    const QString gate = fixture->filePath(QStringLiteral("gate"));
    // Has to come before start(), because the driver acts while the host is starting up.
    fixture->installDriver(QStringLiteral("gate:") + gate);
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    const HANDLE client = fixture->connect();
    QVERIFY(client != INVALID_HANDLE_VALUE);
    // Connecting and sending already work in this phase; only the answer has to wait.
    QVERIFY(KHostFixture::send(client, KHostFixture::createRequest(parent, archive)));
    // The host is still starting: the driver holds it until the gate opens.
    QVERIFY(fixture->usageActions().isEmpty());
    // Creating the file is enough to open the gate; nothing is written to it.
    QFile(gate).open(QIODevice::WriteOnly);
    const QByteArray reply = readReply(client);
    CloseHandle(client);
    const HWND pane = HWND(
        QJsonDocument::fromJson(reply).object().value("hwndPreview").toString().toULongLong());
    QVERIFY(pane);
    QCOMPARE(GetParent(pane), parent);
}

void TestPreviewHost::silentClientDropped()
{
    QVERIFY(fixture->start());
    const HANDLE client = fixture->connect();
    QVERIFY(client != INVALID_HANDLE_VALUE);
    char buffer[16];
    DWORD read = 0;
    QVERIFY(!ReadFile(client, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 60000));
    // Read directly after the failed call, before another one can change it. This code means that
    // the host ended the connection, not that the read failed for some other reason.
    QCOMPARE(GetLastError(), ERROR_BROKEN_PIPE);
    CloseHandle(client);
    QVERIFY(fixture->create(newParentWindow(), archive));
}

void TestPreviewHost::clientGoneBeforeReply()
{
    QVERIFY(fixture->start());
    const HWND parent = newParentWindow();
    const HANDLE client = fixture->connect();
    QVERIFY(client != INVALID_HANDLE_VALUE);
    QVERIFY(KHostFixture::send(client, KHostFixture::createRequest(parent, archive)));
    // Closes without reading, so the host finds nobody to take its reply and has to carry on
    // regardless.
    CloseHandle(client);
    QVERIFY(fixture->create(parent, archive));
    fixture->quit(QStringLiteral("bye"));
    QVERIFY(fixture->waitForExit());
}

void TestPreviewHost::exitsWhenStoppedWaitingForClient()
{
    fixture->installDriver(QStringLiteral("quit"));
    // No request is sent in this test: the driver makes the host quit, and the process is expected
    // to end while no client has connected.
    QProcess *host = fixture->launch();
    QVERIFY(host->waitForFinished(20000));
    QVERIFY(KHostFixture::endedCleanly(host));
    // Just the start is logged; without a QUIT request there is no quit action.
    QCOMPARE(fixture->usageActions(), QStringList{"test"});
}

void TestPreviewHost::fileManagerSide()
{
    QVERIFY(fixture->start());
    QProcess explorer;
    explorer.setProcessEnvironment(fixture->environment());
    explorer.start(QStringLiteral(EXPLORER_PATH), QStringList());
    QVERIFY(explorer.waitForStarted());
    QString log;
    // Searches all output gathered so far, not only new lines, so a line printed before its wait
    // began is still found. After 20 seconds it returns a match without a result, and the caller
    // has to check hasMatch().
    const auto waitForLine = [&](const QRegularExpression &pattern) {
        QRegularExpressionMatch match;
        (void)QTest::qWaitFor(
            [&] {
                log += QString::fromUtf8(explorer.readAllStandardOutput());
                match = pattern.match(log);
                return match.hasMatch();
            },
            20000);
        return match;
    };
    explorer.write(QStringLiteral("create %1\n").arg(archive).toUtf8());
    const QRegularExpressionMatch windowsLine
        = waitForLine(QRegularExpression(QStringLiteral("windows .* preview=(\\d+)")));
    // The braces are escaped for the regular expression, while json() turns the single quotes into
    // the double quotes of the real reply.
    const QRegularExpressionMatch reply = waitForLine(
        QRegularExpression(json("reply cmd=CREATE text=\\{'hwndPreview':'(\\d+)'\\}")));
    QVERIFY2(reply.hasMatch(), qPrintable(log));
    const HWND previewArea = HWND(windowsLine.captured(1).toULongLong());
    const HWND pane = HWND(reply.captured(1).toULongLong());
    // Ties the two programs together: the pane named in the host's reply must sit in the preview
    // area that the file manager reported.
    QCOMPARE(GetParent(pane), previewArea);
    QVERIFY2(
        waitForLine(QRegularExpression(QStringLiteral("resize-posted hwnd=%1 .* ok=1").arg(pane)))
            .hasMatch(),
        qPrintable(log));

    explorer.write("quit bye\n");
    // QProcess buffers what is written, and the next wait is for the host, so the command is
    // pushed out first.
    QVERIFY(explorer.waitForBytesWritten());
    QVERIFY2(fixture->waitForExit(),
             qPrintable(log + QString::fromUtf8(explorer.readAllStandardOutput())));
    QVERIFY2(waitForLine(QRegularExpression(QStringLiteral("host-gone hwnd=%1").arg(previewArea)))
                 .hasMatch(),
             qPrintable(log));
    explorer.write("exit\n");
    QVERIFY(explorer.waitForFinished(20000));
}

QTEST_MAIN(TestPreviewHost)
#include "tst_previewhost.moc"
