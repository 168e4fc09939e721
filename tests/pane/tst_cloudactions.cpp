/*
 * Clicks the upload and share buttons of a shown pane and checks what follows: the usage event,
 * the client's start, a login request, and the launch of the upload or share program with its
 * arguments. A row first sets the client's state with setClient() and the account's with
 * setLoggedIn(), and only then takes away the cloud proxy or the account SDK, as both helpers need
 * them. Counts of the logs are taken just before the click, and only later entries are looked at.
 * init() offers everything again before each row; cleanup() destroys the pane and ends the client.
 */
#include "panetestsupport.h"

#include "cloudactions.h"
#include "iaccount.h"
#include "jsonlines.h"
#include "kaccountsdkproxy.h"
#include "kaccountstore.h"
#include "kcloudsvrproxy.h"
#include "klitebutton.h"
#include "launchrecords.h"
#include "previewwidget.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>

using panetest::usageActions;

namespace {

// Starting and stopping programs and the account files' notifications take longer under a
// loaded sanitizer run than QTRY's default five seconds.
constexpr int settleMs = 30000;

// As setClient() makes them: no program file, a script that starts but is not seen as running, or
// a process that the cloud proxy already reports as running.
enum Client { ClientMissing, ClientStarting, ClientRunning };

panetest::PaneTestApplication *app()
{
    // The cast is unchecked, so these tests have to run under a PaneTestApplication.
    return static_cast<panetest::PaneTestApplication *>(qApp);
}

QList<QJsonObject> accountRequests()
{
    return readJsonLines(vessa::KAccountSdkProxy::requestLogPath());
}

// The launches logged after the first count whose program is named name.
QList<QJsonObject> launchesOf(const QString &name, int count)
{
    QList<QJsonObject> found;
    // With nothing logged since the count, mid() gives an empty list and so does this function.
    for (const QJsonObject &launch : loggedLaunches().mid(count)) {
        // The slash makes the whole file name match: /x/nimbo.exe is found, /x/mynimbo.exe is not.
        if (launch.value("program").toString().endsWith(QLatin1Char('/') + name))
            found << launch;
    }
    return found;
}

// Notes how long after the clock's start the watched object's first timer event came, before
// the object acts on it.
class TimerWatch : public QObject
{
public:
    explicit TimerWatch(const QElapsedTimer &clock) : clock(clock) { }
    // Stays -1 until a timer event has come, which fails a check against any delay from 0 up.
    qint64 firedAfter = -1;

protected:
    // A filter sees an event before the watched object handles it, so the time is taken before the
    // launch. The event is passed on, and the timer works as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && firedAfter < 0)
            firedAfter = clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    // Only a reference, so the clock has to outlive the watch; upload() declares it first.
    const QElapsedTimer &clock;
};

QStringList argumentsOf(const QJsonObject &launch)
{
    QStringList arguments;
    for (const QJsonValue &value : launch.value("args").toArray())
        arguments << value.toString();
    return arguments;
}

} // namespace

// Lets the enum be a QTest column. The macro specializes a template and has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Client)

// Upload to the cloud box and sharing: the client, the login, the plug-in and the delays.
class TestCloudActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void uploadParameter_data();
    void uploadParameter();
    void commandLines();
    void upload_data();
    void upload();
    void paneClosedWithinTheDelay();
    void share_data();
    void share();

private:
    PreviewWidget *openShownPane();
    void setClient(Client client);
    void setLoggedIn(bool loggedIn);
    // The start of the program named name recorded after the first count records, within
    // settleMs; empty when none came. The client's start may be recorded before or after it.
    QJsonObject recordedStart(const QString &name, int count) const;

    panetest::RecordingSuite suite;
    QTemporaryDir dir;
    QString archivePath;
    QString library;
    QScopedPointer<PreviewWidget> pane;
    // Process id of the client started by setClient(), 0 when there is none.
    qint64 runningClient = 0;
};

void TestCloudActions::initTestCase()
{
    QVERIFY(suite.isValid());
    // Quotes, backslashes and non-ASCII letters in the archive's path.
    archivePath = dir.filePath(QString::fromUtf8("Q \"x\" \\ b \u00fc.zip"));
    QVERIFY(panetest::writeZip(archivePath, {{QStringLiteral("a.txt"), false}}));
    const QString plugin = suite.frameworks() + "/plugins/nimbo/skycrate";
    QVERIFY(QDir().mkpath(plugin));
    library = plugin + "/skycrate.dll";
    // An empty file is enough, as the check below shows: cloudBoxLibrary() gives its path without
    // any content in it.
    QFile dll(library);
    QVERIFY(dll.open(QIODevice::WriteOnly));
    dll.close();
    QCOMPARE(cloudBoxLibrary(), library);
    // setLoggedIn() looks this account up by its id, so it has to be in the store before the first
    // row.
    QVERIFY(vessa::KAccountStore().update([](vessa::KAccountState &state) {
        vessa::KAccountState::Account alice;
        alice.id = "alice";
        alice.nickName = "Alice";
        alice.type = 1;
        return state.add(alice);
    }) == vessa::KAccountStore::Result::Changed);
}

// Runs before each data row and turns on again what a row of upload() or share() may have turned
// off.
void TestCloudActions::init()
{
    app()->offerCloudProxy(true);
    panetest::setSuiteSetting("suite.ini", "account/sdk", true);
}

void TestCloudActions::cleanup()
{
    // The pane goes first and takes a pending upload timer with it, so nothing is launched into
    // the next row.
    pane.reset();
    // The check matters: kill() with 0 would signal the whole process group, this test included.
    if (runningClient)
        ::kill(pid_t(runningClient), SIGKILL);
    runningClient = 0;
    // A client still seen as running would spoil a next row that wants it missing or starting.
    // Without a proxy there is nobody to ask, and the wait ends at once.
    QTRY_VERIFY_WITH_TIMEOUT(
        !app()->cloudSvrProxy() || !app()->cloudSvrProxy()->checkNimboRunning(), settleMs);
}

PreviewWidget *TestCloudActions::openShownPane()
{
    pane.reset(new PreviewWidget(archivePath, 0));
    if (!panetest::waitForTreePage(pane.data()))
        return nullptr;
    pane->resize(520, 320);
    pane->show();
    return QTest::qWaitForWindowExposed(pane.data()) ? pane.data() : nullptr;
}

// Starting: a client that starts but does not show as running at once (its script's shell
// names the script third, the recorder it becomes is another program).
void TestCloudActions::setClient(Client client)
{
    const QString program = suite.program("nimbo.exe");
    // All that ClientMissing needs. For the others it clears the way, as QFile::copy() does not
    // overwrite an existing file.
    QFile::remove(program);
    if (client == ClientStarting) {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // exec puts the recorder in the shell's place, and "$@" hands over the arguments
        // unchanged, so the start is recorded like any other.
        script.write("#!/bin/sh -e\nexec '" + QFile::encodeName(suite.recorder()) + "' \"$@\"\n");
        script.close();
        // A newly written file is not executable, and without this bit the script could not be
        // started.
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    } else if (client == ClientRunning) {
        QVERIFY(QFile::copy(suite.recorder(), program));
        QProcess process;
        process.setProgram(program);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ARCPANE_RECORD_HOLD", "1");
        // A record file of its own keeps this start out of the records that the tests count.
        environment.insert("ARCPANE_RECORD_FILE", dir.filePath("client.jsonl"));
        process.setProcessEnvironment(environment);
        // Detached, so the client outlives the local QProcess; its id is kept for cleanup() to end
        // it.
        QVERIFY(process.startDetached(&runningClient));
        // The click decides by what the proxy reports, so the row may go on only when the proxy
        // sees the client. This is also why the proxy has to be offered here.
        QTRY_VERIFY_WITH_TIMEOUT(app()->cloudSvrProxy()->checkNimboRunning(), settleMs);
    }
}

void TestCloudActions::setLoggedIn(bool loggedIn)
{
    // Changes the account in the store, not in the SDK object; the SDK learns of it later, hence
    // the wait below.
    vessa::KAccountStore().update([loggedIn](vessa::KAccountState &state) {
        state.account("alice")->loggedIn = loggedIn;
        return true;
    });
    vessa::KAccountSdkProxy *sdk = app()->getAccountSDK();
    QVERIFY(sdk);
    QTRY_COMPARE_WITH_TIMEOUT(sdk->getAccount(QString())->isLoggedIn(), loggedIn, settleMs);
}

QJsonObject TestCloudActions::recordedStart(const QString &name, int count) const
{
    QJsonObject found;
    (void)QTest::qWaitFor(
        [&] {
            // The records are read again at each try, since the started program may write its own
            // after the first look.
            for (const QJsonObject &record : suite.records().mid(count)) {
                if (recordProgram(record) == suite.program(name)) {
                    found = record;
                    return true;
                }
            }
            return false;
        },
        settleMs);
    return found;
}

void TestCloudActions::uploadParameter_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("json");
    // The backslashes are escaped twice, once for JSON and once for C++: the JSON text itself has
    // C:\\Users\\a\\b.zip. The comparison is by bytes, so the order of the keys and the missing
    // spaces count too.
    QTest::newRow("windows path") << "C:\\Users\\a\\b.zip"
                                  << QByteArray("{\"callFrom\":\"arcpane\",\"files\":"
                                                "[\"C:\\\\Users\\\\a\\\\b.zip\"],\"operation\":3}");
    QTest::newRow("quotes and non-ASCII")
        << QString::fromUtf8("/h/\"q\" \u00fc\u4e2d.7z")
        << QByteArray(
               "{\"callFrom\":\"arcpane\",\"files\":[\"/h/\\\"q\\\" \xc3\xbc\xe4\xb8\xad.7z\"],"
               "\"operation\":3}");
}

void TestCloudActions::uploadParameter()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, json);
    // The leading colons pick the free function; without them the name would mean this test
    // method.
    const QString parameter = ::uploadParameter(path);
    // With this option a character that is not Base64 gives an empty result and is not just
    // skipped, so the comparison fails.
    QCOMPARE(QByteArray::fromBase64(parameter.toLatin1(), QByteArray::AbortOnBase64DecodingErrors),
             json);
    // Encoding again also fixes the alphabet and the padding, which the decoding above does not
    // fully show.
    QCOMPARE(parameter, QString::fromLatin1(json.toBase64()));
}

void TestCloudActions::commandLines()
{
    // The space must not split or quote the argument, and %1 must come through as it is, which it
    // would not if the path went through a later QString::arg().
    const QString path = QStringLiteral("/a b/c%1.zip");
    QCOMPARE(uploadArguments("/lib/skycrate.dll", path),
             (QStringList{"run", "/instanceid=skycrate", "/lib/skycrate.dll",
                          "/options=folderselector", "/param=" + ::uploadParameter(path)}));
    QCOMPARE(
        shareArguments(path),
        (QStringList{"/nimbodesk", "/fileshare", "/appname=arcpane", "/filePath=/a b/c%1.zip"}));
}

void TestCloudActions::upload_data()
{
    QTest::addColumn<Client>("client");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("clientStarted");
    QTest::addColumn<bool>("loginAsked");
    QTest::addColumn<int>("delay"); // -1: no upload
    // A running client still gets a timer, with a delay of 0; one that the click has to start gets
    // 3000 ms.
    QTest::newRow("running, logged in") << ClientRunning << true << "" << false << false << 0;
    QTest::newRow("starting, logged in") << ClientStarting << true << "" << true << false << 3000;
    QTest::newRow("starting, logged out") << ClientStarting << false << "" << true << true << -1;
    QTest::newRow("running, logged out") << ClientRunning << false << "" << false << true << -1;
    // The start is logged as a launch although there is no program to start, so clientStarted is
    // true here, but no upload follows.
    QTest::newRow("client missing") << ClientMissing << true << "" << true << false << -1;
    // Without the plug-in file the click stops before it starts the client or asks for a login.
    QTest::newRow("no plug-in file")
        << ClientStarting << true << "no plug-in" << false << false << -1;
    QTest::newRow("no cloud proxy") << ClientStarting << true << "no proxy" << false << false << -1;
    QTest::newRow("no account SDK") << ClientRunning << true << "no sdk" << false << false << -1;
}

void TestCloudActions::upload()
{
    QFETCH(Client, client);
    QFETCH(bool, loggedIn);
    QFETCH(QString, setup);
    QFETCH(bool, clientStarted);
    QFETCH(bool, loginAsked);
    QFETCH(int, delay);
    QVERIFY(openShownPane());
    setClient(client);
    setLoggedIn(loggedIn);
    if (setup == QLatin1String("no plug-in"))
        QFile::rename(library, library + ".off");
    // Only now, as setClient() needs the proxy and setLoggedIn() the SDK.
    app()->offerCloudProxy(setup != QLatin1String("no proxy"));
    panetest::setSuiteSetting("suite.ini", "account/sdk", setup != QLatin1String("no sdk"));

    const int usage = usageActions().size();
    const int launches = loggedLaunches().size();
    const int requests = accountRequests().size();
    const int records = suite.records().size();
    QElapsedTimer sinceClick;
    // Started before the click and so before the upload timer: the time measured is never shorter
    // than the timer's own age.
    sinceClick.start();
    QTest::mouseClick(pane->findChild<KLiteButton *>("arcpane_upload_btn"), Qt::LeftButton);
    // Put back before the first check that could leave the function, so later rows find the
    // plug-in. In rows that did not move it there is no .off file, and the rename does nothing.
    QFile::rename(library + ".off", library);

    // The event is expected in every row, also where nothing is launched.
    QCOMPARE(usageActions().mid(usage), QStringList{"uploadToCloud_click"});
    const QList<QJsonObject> clientStarts = launchesOf("nimbo.exe", launches);
    QCOMPARE(clientStarts.size(), clientStarted ? 1 : 0);
    if (clientStarted)
        QCOMPARE(argumentsOf(clientStarts.first()), QStringList());
    const QList<QJsonObject> asked = accountRequests().mid(requests);
    QCOMPARE(asked.size(), loginAsked ? 1 : 0);
    if (loginAsked) {
        QCOMPARE(asked.first().value("request").toString(), QStringLiteral("login"));
        QJsonObject map = asked.first().value("map").toObject();
        // The id has no fixed value, so it only must not be empty. take() removes it, and the rest
        // of the map can be compared as a whole.
        QVERIFY(!map.take("confirmId").toString().isEmpty());
        QCOMPARE(map,
                 (QJsonObject{
                     {"src", "arcpane"}, {"bizSrcDetail", "arcpane_login"}, {"bShowModal", true}}));
    }
    // Never inside the click.
    QCOMPARE(launchesOf("tovilite.exe", launches).size(), 0);
    // Even a delay of 0 goes through a timer, so the launch needs the event loop, which runs again
    // only in the wait below.
    const QList<QTimer *> timers = pane->findChildren<QTimer *>("arcpane_upload_timer");
    QCOMPARE(timers.size(), delay < 0 ? 0 : 1);
    if (delay < 0)
        return;
    QCOMPARE(timers.first()->interval(), delay);
    TimerWatch watch(sinceClick);
    // Installed before the event loop runs again, so that not even a timer of 0 fires unseen.
    timers.first()->installEventFilter(&watch);
    // The limit grows with the delay: 13 seconds for a delay of 3000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(launchesOf("tovilite.exe", launches).size(), 1, delay + 10000);
    // The launch follows the whole delay, never earlier.
    QVERIFY2(watch.firedAfter >= delay, qPrintable(QString::number(watch.firedAfter)));
    const QJsonObject upload = launchesOf("tovilite.exe", launches).first();
    QCOMPARE(argumentsOf(upload), uploadArguments(library, archivePath));
    // The log has what the pane asked for, the record what the started program received; quotes,
    // backslashes and spaces in the path must survive the way between them.
    const QStringList recorded = recordArguments(recordedStart("tovilite.exe", records));
    QCOMPARE(recorded, uploadArguments(library, archivePath));
    // Skips the seven characters of "/param=" in the last argument; the rest is the Base64 text.
    const QString parameter = recorded.last().mid(7);
    QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(parameter.toLatin1()))
                 .object()
                 .value("files")
                 .toArray()
                 .first()
                 .toString(),
             archivePath);
}

void TestCloudActions::paneClosedWithinTheDelay()
{
    QVERIFY(openShownPane());
    // This state gives the 3000 ms delay, so the timer is still pending when the pane is
    // destroyed.
    setClient(ClientStarting);
    setLoggedIn(true);
    const int launches = loggedLaunches().size();
    QTest::mouseClick(pane->findChild<KLiteButton *>("arcpane_upload_btn"), Qt::LeftButton);
    // A QPointer turns null when its object is deleted, which the check after the reset relies on.
    const QPointer<QTimer> timer = pane->findChild<QTimer *>("arcpane_upload_timer");
    QVERIFY(timer && timer->isActive());
    pane.reset();
    // The timer went with the pane: nothing is left to launch.
    QVERIFY(!timer);
    QCOMPARE(launchesOf("tovilite.exe", launches).size(), 0);
}

// There is no delay column: a share is launched within the click, also when the client is only
// starting.
void TestCloudActions::share_data()
{
    QTest::addColumn<Client>("client");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<bool>("clientStarted");
    QTest::addColumn<bool>("loginAsked");
    QTest::addColumn<bool>("shared");
    QTest::newRow("running, logged in") << ClientRunning << true << true << false << false << true;
    QTest::newRow("starting, logged in") << ClientStarting << true << true << true << false << true;
    QTest::newRow("starting, logged out")
        << ClientStarting << false << true << true << true << false;
    // Without the proxy nothing is started and no login is asked for, although the client runs and
    // the account is logged in.
    QTest::newRow("no cloud proxy") << ClientRunning << true << false << false << false << false;
}

void TestCloudActions::share()
{
    QFETCH(Client, client);
    QFETCH(bool, loggedIn);
    QFETCH(bool, proxy);
    QFETCH(bool, clientStarted);
    QFETCH(bool, loginAsked);
    QFETCH(bool, shared);
    QVERIFY(openShownPane());
    setClient(client);
    setLoggedIn(loggedIn);
    // After setClient(), which asks the proxy about the running client.
    app()->offerCloudProxy(proxy);
    const int usage = usageActions().size();
    const int launches = loggedLaunches().size();
    const int requests = accountRequests().size();
    const int records = suite.records().size();
    QTest::mouseClick(pane->findChild<KLiteButton *>("arcpane_share_btn"), Qt::LeftButton);

    // Everything within the click.
    QCOMPARE(usageActions().mid(usage), QStringList{"share_click"});
    QCOMPARE(launchesOf("nimbo.exe", launches).size(), clientStarted ? 1 : 0);
    QCOMPARE(accountRequests().mid(requests).size(), loginAsked ? 1 : 0);
    const QList<QJsonObject> shares = launchesOf("tovilite.exe", launches);
    QCOMPARE(shares.size(), shared ? 1 : 0);
    if (!shared)
        return;
    QCOMPARE(argumentsOf(shares.first()), shareArguments(archivePath));
    // The launch is logged within the click, but the program's own record comes later, so this
    // comparison waits for it.
    QCOMPARE(recordArguments(recordedStart("tovilite.exe", records)), shareArguments(archivePath));
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestCloudActions>(argc, argv);
}

#include "tst_cloudactions.moc"
