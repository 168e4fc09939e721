/*
 * Tests KDownloadMgr and KDownloadTask against local HTTP servers. A test describes a transfer in
 * KDownloadParams, gets an id for it from a manager, attaches a task to that id and runs it, while
 * track() gathers the task's signals in an Outcome. download() does all of this for tests that
 * need just the result; tests about lifetime, misuse or a blocked event loop take the steps by
 * hand. The rules checked throughout are that a task reports once, from the event loop, that a
 * destroyed one stays silent, and that a failure leaves no partial file.
 */
#include "kdownloadmgr.h"
#include "kdownloadtask.h"
#include "kendlesshttpserver.h"
#include "khttptestserver.h"

#include <QDir>
#include <QFile>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

using Reply = KHttpTestServer::Reply;

// Lets the error code be a column of test data, which travels as a QVariant.
Q_DECLARE_METATYPE(KDownloadErrorInfo::Code)

namespace {

// What a task reported.
struct Outcome
{
    // Counters and not flags, so that a second report of the same kind is noticed.
    int successes = 0;
    int errors = 0;
    TASKID id = 0;
    QString path;
    KDownloadErrorInfo error;
    // Filled on success alone; the tests use it for downloads without a save path.
    QByteArray data;
};

// An empty savePath keeps the body in memory, to be read through getData(). All other values are
// ones that can start, so a test changes only what it is about.
KDownloadParams paramsFor(const QString &url, const QString &savePath = QString())
{
    KDownloadParams params;
    params.setUrl(url);
    params.setSavePath(savePath);
    params.setOperation(KDownloadParams::OperationHttpGet);
    params.setPriority(KDownloadParams::PriorityNormal);
    params.setEnableSSL(true);
    return params;
}

// Both handlers write through the pointer, so the Outcome has to stay alive as long as the task
// can still emit.
void track(KDownloadTask *task, Outcome *outcome)
{
    QObject::connect(task, &KDownloadTask::onSuccess, task, [task, outcome](TASKID id, QString p) {
        ++outcome->successes;
        outcome->id = id;
        outcome->path = p;
        // Taken inside the handler, while the task is sure to exist, so download() can return it
        // after the task is gone.
        outcome->data = task->getData();
    });
    QObject::connect(task, &KDownloadTask::onError, [outcome](TASKID id, KDownloadErrorInfo error) {
        ++outcome->errors;
        outcome->id = id;
        outcome->error = error;
    });
}

// Runs one task to its outcome, then lets the event loop run on so that a second report
// would show.
Outcome download(const KDownloadParams &params, KDownloadMgr *manager = nullptr,
                 int maxRedirects = -1)
{
    // The id has to come from the manager the task attaches to. A null manager is passed on to
    // attach() as it is, where it has to mean the default instance as well.
    KDownloadMgr *owner = manager ? manager : KDownloadMgr::defaultInstance();
    const TASKID id = owner->createTask(params);
    KDownloadTask task;
    // A negative value leaves the option unset, so the task's own default applies. Options have to
    // be set before run(), which freezes them.
    if (maxRedirects >= 0)
        task.setOption(KDownloadTask::OptionMaxRedirects, &maxRedirects);
    Outcome outcome;
    track(&task, &outcome);
    // Only warns, because this is no test function and the caller's checks on the Outcome fail
    // anyway.
    if (!task.attach(id, manager))
        qWarning("attach failed");
    task.run();
    if (!QTest::qWaitFor([&] { return outcome.successes + outcome.errors > 0; }, 20000))
        qWarning("no outcome");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Covers failures as well as successes: both signals have to carry the id that the manager
    // gave out.
    if (outcome.id != id)
        qWarning("wrong task id");
    return outcome;
}

// Hidden files are listed too, so a temporary file left beside the target does not go unnoticed.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A missing file reads like an empty one, so tests that care about the difference also look at
// filesIn().
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The replies set in initTestCase() are shared by the tests; tests that hold or encode a reply add
// paths of their own.
class TestDlkit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void failureKeepsEarlierFile();
    void redirectLimit_data();
    void redirectLimit();
    void https();
    void sizeCap_data();
    void sizeCap();
    void timeout();
    void endlessBody();
    void drippingBody();
    void compressedAsSent();
    void bodyCheck_data();
    void bodyCheck();
    void connectionRefused();
    void cannotStart_data();
    void cannotStart();
    void unattachedTask();
    void runsOnce();
    void destroyAbortsSilently();
    void managerGoneFirst();
    void queuedDelivery();

private:
    KHttpTestServer m_server;
    // 1003 bytes with an ending unlike the rest, so a body that lost its tail cannot pass for the
    // whole.
    const QByteArray m_body = QByteArray(1000, 'p') + "end";
};

void TestDlkit::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setReply("/ok.png", KHttpTestServer::ok(m_body));
    m_server.setReply("/empty", KHttpTestServer::ok(""));
    Reply noContent;
    noContent.status = 204;
    m_server.setReply("/no-content", noContent);
    Reply serverError;
    serverError.status = 500;
    serverError.body = "broken";
    m_server.setReply("/error", serverError);
    m_server.setReply("/moved", KHttpTestServer::redirect(m_server.url("/ok.png")));
    // The location has no host, so the task has to resolve it against the address it asked for.
    m_server.setReply("/moved-relative", KHttpTestServer::redirect("/ok.png", 307));
    m_server.setReply("/loop", KHttpTestServer::redirect("/loop"));
    m_server.setReply("/to-ftp", KHttpTestServer::redirect("ftp://127.0.0.1/ok.png"));
    m_server.setReply("/to-file", KHttpTestServer::redirect("file:///etc/hostname"));
    Reply choices;
    // A redirect status without a place to go to, which has to end as a status error.
    choices.status = 300;
    m_server.setReply("/choices", choices);
    Reply truncated = KHttpTestServer::ok(m_body);
    // Stops 400 bytes into the body of 1003, so the task has to notice the missing rest.
    truncated.truncateAt = 400;
    m_server.setReply("/truncated.png", truncated);
    Reply dropped;
    dropped.drop = true;
    m_server.setReply("/dropped", dropped);
    // Makes /hop1 lead to /hop2, /hop3 and /hop4, which is three redirects before the body.
    // redirectLimit() depends on this number.
    for (int i = 1; i <= 3; ++i)
        m_server.setReply(QStringLiteral("/hop%1").arg(i),
                          KHttpTestServer::redirect(QStringLiteral("/hop%1").arg(i + 1)));
    m_server.setReply("/hop4", KHttpTestServer::ok("arrived"));
}

void TestDlkit::answers_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<KDownloadErrorInfo::Code>("code");
    // The HTTP status expected with an error. -1 leaves it unchecked, and rows that succeed never
    // look at it.
    QTest::addColumn<int>("status");
    const auto ok = KDownloadErrorInfo::NoError;
    QTest::newRow("200") << "/ok.png" << true << m_body << ok << 0;
    QTest::newRow("empty body") << "/empty" << true << QByteArray() << ok << 0;
    QTest::newRow("204") << "/no-content" << true << QByteArray() << ok << 0;
    QTest::newRow("redirect") << "/moved" << true << m_body << ok << 0;
    QTest::newRow("relative 307") << "/moved-relative" << true << m_body << ok << 0;
    QTest::newRow("404") << "/missing" << false << QByteArray()
                         << KDownloadErrorInfo::HttpStatusError << 404;
    QTest::newRow("500") << "/error" << false << QByteArray() << KDownloadErrorInfo::HttpStatusError
                         << 500;
    QTest::newRow("300 without location")
        << "/choices" << false << QByteArray() << KDownloadErrorInfo::HttpStatusError << 300;
    // Ends when the redirect limit is reached. It counts as a network error, but the status of the
    // last answer, 302, is kept.
    QTest::newRow("redirect loop")
        << "/loop" << false << QByteArray() << KDownloadErrorInfo::NetworkError << 302;
    // Leaving HTTP by a redirect has to fail, for ftp as for a local file.
    QTest::newRow("redirect to ftp")
        << "/to-ftp" << false << QByteArray() << KDownloadErrorInfo::NetworkError << -1;
    QTest::newRow("redirect to file")
        << "/to-file" << false << QByteArray() << KDownloadErrorInfo::NetworkError << -1;
    // The head had arrived before the connection broke, hence 200 together with a network error.
    QTest::newRow("truncated") << "/truncated.png" << false << QByteArray()
                               << KDownloadErrorInfo::NetworkError << 200;
    // Closed before any answer, so there is no status and 0 is reported.
    QTest::newRow("dropped") << "/dropped" << false << QByteArray()
                             << KDownloadErrorInfo::NetworkError << 0;
}

// Every answer once into a file and once into memory; a failure leaves no file at all.
void TestDlkit::answers()
{
    QFETCH(QString, target);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, body);
    QFETCH(KDownloadErrorInfo::Code, code);
    QFETCH(int, status);
    for (const bool toFile : {true, false}) {
        // A new folder for each pass, so the listing below shows files of this download alone.
        QTemporaryDir dir;
        const QString path = toFile ? dir.filePath("picture.png") : QString();
        const Outcome outcome = download(paramsFor(m_server.url(target), path));
        QCOMPARE(outcome.successes + outcome.errors, 1);
        QCOMPARE(outcome.successes, int(succeeds));
        QVERIFY(outcome.id != 0);
        if (succeeds) {
            // The reported path is the one asked for, and empty for a download into memory.
            QCOMPARE(outcome.path, path);
            QCOMPARE(path.isEmpty() ? outcome.data : readAll(path), body);
            // An empty body still has to create the file. Comparing contents could not show this,
            // as readAll() returns nothing for a missing file too.
            QCOMPARE(filesIn(dir.path()), toFile ? QStringList{"picture.png"} : QStringList());
        } else {
            QCOMPARE(outcome.error.code, code);
            if (status >= 0)
                QCOMPARE(outcome.error.httpStatus, status);
            QVERIFY(!outcome.error.message.isEmpty());
            QCOMPARE(filesIn(dir.path()), QStringList());
        }
    }
}

// A partial answer never replaces the file under the final name; a complete one does.
void TestDlkit::failureKeepsEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    // Closed so that the text is on disk before the download touches the same name.
    earlier.close();
    QCOMPARE(download(paramsFor(m_server.url("/truncated.png"), path)).errors, 1);
    QCOMPARE(readAll(path), QByteArray("earlier"));
    QCOMPARE(download(paramsFor(m_server.url("/ok.png"), path)).successes, 1);
    QCOMPARE(readAll(path), m_body);
    // Neither the failed nor the complete download may leave a temporary file behind.
    QCOMPARE(filesIn(dir.path()), QStringList{"picture.png"});
}

void TestDlkit::redirectLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("succeeds");
    // -1 leaves the option unset, so this row fixes that the default is at least three.
    QTest::newRow("default allows three") << -1 << true;
    QTest::newRow("three allowed") << 3 << true;
    // The third redirect of the chain is the one that goes over the limit.
    QTest::newRow("two allowed") << 2 << false;
    QTest::newRow("none allowed") << 0 << false;
}

void TestDlkit::redirectLimit()
{
    QFETCH(int, limit);
    QFETCH(bool, succeeds);
    const Outcome outcome = download(paramsFor(m_server.url("/hop1")), nullptr, limit);
    QCOMPARE(outcome.successes, int(succeeds));
    QCOMPARE(outcome.errors, int(!succeeds));
    if (succeeds)
        QCOMPARE(outcome.data, QByteArray("arrived"));
}

// HTTPS with a verified peer; http may move to https, https never to http.
void TestDlkit::https()
{
    KHttpTestServer secure;
    QVERIFY(secure.start(true));
    secure.setReply("/ok.png", KHttpTestServer::ok("secure"));
    secure.setReply("/down", KHttpTestServer::redirect(m_server.url("/ok.png")));
    // Set after secure has started, as the target needs its address.
    m_server.setReply("/up", KHttpTestServer::redirect(secure.url("/ok.png")));
    // A manager of its own: its network thread, which used TLS, ends here. Ending at process
    // exit, it could still be ending when OpenSSL frees its thread registry, and then the
    // thread's OpenSSL state would show as leaked.
    KDownloadMgr manager;

    Outcome outcome = download(paramsFor(secure.url("/ok.png")), &manager);
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(outcome.data, QByteArray("secure"));
    outcome = download(paramsFor(m_server.url("/up")), &manager);
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(outcome.data, QByteArray("secure"));
    // Earlier tests have asked for this path too, so the count is taken just before.
    const int plainRequests = m_server.requestCount("/ok.png");
    outcome = download(paramsFor(secure.url("/down")), &manager);
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(outcome.error.code, KDownloadErrorInfo::NetworkError);
    // An unchanged count shows that the step down to http was refused before anything was sent,
    // not after the plain answer came.
    QCOMPARE(m_server.requestCount("/ok.png"), plainRequests);
}

void TestDlkit::sizeCap_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("succeeds");
    // The maximum is inclusive: 1003 bytes pass with a limit of 1003 and fail with 1002.
    QTest::newRow("exactly the maximum") << int(m_body.size()) << true;
    QTest::newRow("one byte over") << int(m_body.size() - 1) << false;
}

void TestDlkit::sizeCap()
{
    QFETCH(int, maximum);
    QFETCH(bool, succeeds);
    // The limit belongs to the manager, so a local one keeps it away from the default instance
    // that other tests use.
    KDownloadMgr manager;
    manager.setMaximumSize(maximum);
    QTemporaryDir dir;
    const Outcome outcome
        = download(paramsFor(m_server.url("/ok.png"), dir.filePath("p.png")), &manager);
    QCOMPARE(outcome.successes, int(succeeds));
    if (!succeeds) {
        QCOMPARE(outcome.error.code, KDownloadErrorInfo::TooLarge);
        // The file may have been started before the limit was passed, so its removal is checked as
        // well.
        QCOMPARE(filesIn(dir.path()), QStringList());
    }
}

void TestDlkit::timeout()
{
    Reply held = KHttpTestServer::ok("late");
    held.hold = true;
    m_server.setReply("/held", held);
    KDownloadMgr manager;
    // 200 ms without any data from the held reply has to end the transfer.
    manager.setTransferTimeout(200);
    const Outcome outcome = download(paramsFor(m_server.url("/held")), &manager);
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(outcome.error.code, KDownloadErrorInfo::Timeout);
    // Later tests wait until heldCount() is exactly 1, so no held request should be left over.
    m_server.release();
}

// The body is taken as it arrives through a bounded buffer: while the event loop stands
// still, the network layer takes no more than a few buffers; past the cap the task fails.
void TestDlkit::endlessBody()
{
    const qint64 maximum = 1024 * 1024;
    const qint64 allowance = 64 * 1024 * 1024;
    // Prepared for up to 256 MiB, far above the 65 MiB accepted below, so a reader without a bound
    // would be caught.
    KEndlessHttpServer server(64 * 1024, 0, 4 * allowance);
    QVERIFY(server.start());
    KDownloadMgr manager;
    manager.setMaximumSize(maximum);
    QTemporaryDir dir;
    // Done by hand because download() runs the event loop straight after run(), and here it has to
    // stand still first.
    KDownloadTask task;
    Outcome outcome;
    track(&task, &outcome);
    QVERIFY(task.attach(
        manager.createTask(paramsFor(server.url("/endless.png"), dir.filePath("e.png"))),
        &manager));
    QVERIFY(task.run());
    // Blocks this thread, so the task cannot take any data out meanwhile. Whatever the server gets
    // rid of now has gone into buffers.
    server.waitWhileTaken(maximum + allowance, 1000);
    QTRY_COMPARE(outcome.errors, 1);
    QCOMPARE(outcome.error.code, KDownloadErrorInfo::TooLarge);
    QCOMPARE(filesIn(dir.path()), QStringList());
    // The number of bytes sent is final only once the server has finished with the connection.
    QTRY_COMPARE(server.finishedCount(), 1);
    // The limit is 1 MiB for the cap plus 64 MiB of room for buffers on the way, socket buffers
    // included.
    QVERIFY2(server.bytesSent() < maximum + allowance,
             qPrintable(QString::number(server.bytesSent())));
}

// Data that keeps coming, too slowly to reach the stall time-out, ends at the deadline.
void TestDlkit::drippingBody()
{
    KEndlessHttpServer server(1, 20, -1);
    QVERIFY(server.start());
    KDownloadMgr manager;
    // The deadline bounds the transfer as a whole, unlike setTransferTimeout(), which timeout()
    // uses against a silent server.
    manager.setTransferDeadline(300);
    QTemporaryDir dir;
    const Outcome outcome
        = download(paramsFor(server.url("/drip.png"), dir.filePath("d.png")), &manager);
    QCOMPARE(outcome.successes + outcome.errors, 1);
    QCOMPARE(outcome.error.code, KDownloadErrorInfo::Timeout);
    QCOMPARE(filesIn(dir.path()), QStringList());
    // Shows that data was really flowing, so the time-out did not come from a connection that
    // never started.
    QVERIFY(server.bytesSent() > 0);
}

// The identity coding is asked for, and a coded body is kept as it was sent.
void TestDlkit::compressedAsSent()
{
    // qCompress() puts a length of four bytes before the stream. They are cut off, since "deflate"
    // in HTTP means the plain zlib format.
    const QByteArray coded = qCompress(m_body).mid(4); // a zlib stream
    Reply deflated = KHttpTestServer::ok(coded);
    deflated.headers.append({QByteArray("Content-Encoding"), QByteArray("deflate")});
    m_server.setReply("/deflated.png", deflated);
    for (const bool toFile : {true, false}) {
        QTemporaryDir dir;
        const QString path = toFile ? dir.filePath("picture.png") : QString();
        const Outcome outcome = download(paramsFor(m_server.url("/deflated.png"), path));
        QCOMPARE(outcome.successes, 1);
        // Compared with the coded bytes: a network layer that unpacked the body by itself would
        // fail here.
        QCOMPARE(path.isEmpty() ? outcome.data : readAll(path), coded);
        // The leading line break ties the match to the start of a header line.
        QVERIFY(m_server.requestHeads().last().contains("\r\nAccept-Encoding: identity"));
    }
}

void TestDlkit::bodyCheck_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// The check gets the whole body; a refused one fails the task and keeps an earlier file.
void TestDlkit::bodyCheck()
{
    QFETCH(bool, accepted);
    for (const bool toFile : {true, false}) {
        QTemporaryDir dir;
        const QString path = toFile ? dir.filePath("picture.png") : QString();
        // An earlier file, to show that a refusal does not touch it and that an accepted body
        // replaces it.
        if (toFile) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        }
        KDownloadParams params = paramsFor(m_server.url("/ok.png"), path);
        QByteArray checked;
        // Captures by reference, which holds because download() returns only after the task has
        // finished.
        params.setBodyCheck([&](QIODevice *body) {
            checked = body->readAll();
            return accepted;
        });
        const Outcome outcome = download(params);
        // Holds for both rows: the check has to run before the outcome is decided, and with all
        // 1003 bytes.
        QCOMPARE(checked, m_body);
        QCOMPARE(outcome.successes, int(accepted));
        if (accepted) {
            QCOMPARE(path.isEmpty() ? outcome.data : readAll(path), m_body);
        } else {
            QCOMPARE(outcome.error.code, KDownloadErrorInfo::Refused);
            // The transfer itself went well, so the status of the answer is kept beside the
            // refusal.
            QCOMPARE(outcome.error.httpStatus, 200);
            if (toFile)
                QCOMPARE(readAll(path), QByteArray("earlier"));
        }
        // The same listing for both rows: on refusal the one file is the earlier one, and nothing
        // temporary stays beside it.
        QCOMPARE(filesIn(dir.path()), toFile ? QStringList{"picture.png"} : QStringList());
    }
}

void TestDlkit::connectionRefused()
{
    // Started just to get a port of its own. Once closed, nothing listens there and the connection
    // is refused.
    KHttpTestServer closed;
    QVERIFY(closed.start());
    // Read while the server is still running, because the port is known only then.
    const QString url = closed.url("/ok.png");
    closed.close();
    const Outcome outcome = download(paramsFor(url));
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(outcome.error.code, KDownloadErrorInfo::NetworkError);
}

void TestDlkit::cannotStart_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("saveFolder");
    QTest::addColumn<KDownloadErrorInfo::Code>("code");
    const int get = KDownloadParams::OperationHttpGet;
    const int normal = KDownloadParams::PriorityNormal;
    const auto params = KDownloadErrorInfo::InvalidParams;
    QTest::newRow("empty url") << "" << get << normal << "" << params;
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.png" << get << normal << "" << params;
    QTest::newRow("file") << "file:///etc/hostname" << get << normal << "" << params;
    QTest::newRow("no host") << "http:///a.png" << get << normal << "" << params;
    // 3 stands for an operation the task does not know, and 9 below for such a priority.
    QTest::newRow("unknown operation") << "http://127.0.0.1/a" << 3 << normal << "" << params;
    QTest::newRow("unknown priority") << "http://127.0.0.1/a" << get << 9 << "" << params;
    // The parameters are valid here and only the folder is missing, which gives another code than
    // the rows above.
    QTest::newRow("missing folder") << "http://127.0.0.1/a" << get << normal << "/nonexistent/x"
                                    << KDownloadErrorInfo::FileError;
}

// A task that cannot start reports its error from the event loop, once.
void TestDlkit::cannotStart()
{
    QFETCH(QString, url);
    QFETCH(int, operation);
    QFETCH(int, priority);
    QFETCH(QString, saveFolder);
    QFETCH(KDownloadErrorInfo::Code, code);
    KDownloadParams params = paramsFor(url, saveFolder.isEmpty() ? QString() : saveFolder + "/a");
    params.setOperation(operation);
    params.setPriority(priority);
    KDownloadTask task;
    Outcome outcome;
    track(&task, &outcome);
    // Attaching succeeds even with bad parameters; they are judged in run().
    QVERIFY(task.attach(KDownloadMgr::defaultInstance()->createTask(params), nullptr));
    QVERIFY(!task.run());
    // run() has returned false, but the signal must not come from inside it. A caller can
    // therefore finish its own work before the error arrives.
    QCOMPARE(outcome.errors, 0);
    QTRY_COMPARE(outcome.errors, 1);
    // Runs the loop a little longer, so that a second report would be counted below.
    QTest::qWait(20);
    QCOMPARE(outcome.errors + outcome.successes, 1);
    QCOMPARE(outcome.error.code, code);
}

void TestDlkit::unattachedTask()
{
    KDownloadMgr *manager = KDownloadMgr::defaultInstance();
    const TASKID id = manager->createTask(paramsFor(m_server.url("/ok.png")));
    const TASKID next = manager->createTask(paramsFor(m_server.url("/ok.png")));
    // Equal parameters still give separate ids, and 0 is never given out because it means no task.
    QVERIFY(id != 0 && next != 0 && id != next);

    KDownloadTask first;
    QVERIFY(first.attach(id, nullptr));
    // A task that has an id refuses another one, even a free one.
    QVERIFY(!first.attach(next, nullptr));
    KDownloadTask second;
    QVERIFY(!second.attach(id, nullptr)); // one task per id
    Outcome outcome;
    track(&second, &outcome);
    QVERIFY(!second.run());
    QCOMPARE(outcome.errors, 0);
    QTRY_COMPARE(outcome.errors, 1);
    QCOMPARE(outcome.error.code, KDownloadErrorInfo::InvalidTask);
    // The refused attach() still leaves its id with the task, so the error can be matched to the
    // request.
    QCOMPARE(outcome.id, id);

    KDownloadTask never;
    Outcome neverOutcome;
    track(&never, &neverOutcome);
    QVERIFY(!never.run());
    QTRY_COMPARE(neverOutcome.errors, 1);
    // Without any attach() there is no id to report, hence 0.
    QCOMPARE(neverOutcome.id, TASKID(0));
}

void TestDlkit::runsOnce()
{
    KDownloadTask task;
    Outcome outcome;
    track(&task, &outcome);
    QVERIFY(task.attach(
        KDownloadMgr::defaultInstance()->createTask(paramsFor(m_server.url("/ok.png"))), nullptr));
    QVERIFY(task.run());
    // A second run() during the transfer is refused and must not disturb the first.
    QVERIFY(!task.run());
    int redirects = 1;
    // The options are fixed once the task runs, so a later change has to be refused and not
    // silently ignored.
    QVERIFY(!task.setOption(KDownloadTask::OptionMaxRedirects, &redirects));
    QTRY_COMPARE(outcome.successes, 1);
    // A finished task cannot be started again either.
    QVERIFY(!task.run());
    QTest::qWait(50);
    // The refused calls to run() report nothing; the one success is all there is.
    QCOMPARE(outcome.successes + outcome.errors, 1);
}

void TestDlkit::destroyAbortsSilently()
{
    Reply held = KHttpTestServer::ok(m_body);
    held.hold = true;
    m_server.setReply("/slow.png", held);
    QTemporaryDir dir;
    // Declared outside the block so that it outlives the task and would still record a late
    // signal.
    Outcome outcome;
    {
        KDownloadTask task;
        track(&task, &outcome);
        QVERIFY(task.attach(KDownloadMgr::defaultInstance()->createTask(
                                paramsFor(m_server.url("/slow.png"), dir.filePath("slow.png"))),
                            nullptr));
        QVERIFY(task.run());
        // Makes sure that the request has reached the server, so that the task is destroyed during
        // a transfer and not before it.
        QTRY_COMPARE(m_server.heldCount(), 1);
    }
    // Checked before the event loop runs again: the partial file has to go with the task itself.
    QCOMPARE(filesIn(dir.path()), QStringList());
    m_server.release();
    QTest::qWait(100);
    QCOMPARE(outcome.successes + outcome.errors, 0);
    QCOMPARE(filesIn(dir.path()), QStringList());
}

// A task whose manager is destroyed during the transfer still reports, once.
void TestDlkit::managerGoneFirst()
{
    Reply held = KHttpTestServer::ok(m_body);
    held.hold = true;
    m_server.setReply("/orphan.png", held);
    QTemporaryDir dir;
    // On the heap, so that it can be deleted while the task is still alive.
    auto *manager = new KDownloadMgr;
    KDownloadTask task;
    Outcome outcome;
    track(&task, &outcome);
    QVERIFY(task.attach(
        manager->createTask(paramsFor(m_server.url("/orphan.png"), dir.filePath("o.png"))),
        manager));
    QVERIFY(task.run());
    QTRY_COMPARE(m_server.heldCount(), 1);
    delete manager;
    // Waited for before the held reply is released, so the error can only come from the loss of
    // the manager.
    QTRY_COMPARE(outcome.errors, 1);
    QCOMPARE(outcome.error.code, KDownloadErrorInfo::NetworkError);
    m_server.release();
    QTest::qWait(50);
    // The late answer must not add a second report.
    QCOMPARE(outcome.successes + outcome.errors, 1);
    QCOMPARE(filesIn(dir.path()), QStringList());
}

// The signal types travel through queued connections.
void TestDlkit::queuedDelivery()
{
    KDownloadTask task;
    TASKID received = 0;
    QString path;
    // A queued connection copies the arguments through Qt's meta types. If a type were not
    // registered, Qt would drop the signal with a warning and received would stay 0.
    connect(
        &task, &KDownloadTask::onSuccess, this,
        [&](TASKID id, QString p) {
            received = id;
            path = p;
        },
        Qt::QueuedConnection);
    // Both tasks count into this one variable, so the final value also shows that the successful
    // task sent no error.
    int errors = 0;
    connect(
        &task, &KDownloadTask::onError, this, [&](TASKID, KDownloadErrorInfo) { ++errors; },
        Qt::QueuedConnection);
    QTemporaryDir dir;
    const TASKID id = KDownloadMgr::defaultInstance()->createTask(
        paramsFor(m_server.url("/ok.png"), dir.filePath("ok.png")));
    QVERIFY(task.attach(id, nullptr));
    QVERIFY(task.run());
    QTRY_COMPARE(received, id);
    QCOMPARE(path, dir.filePath("ok.png"));
    KDownloadTask failing;
    connect(
        &failing, &KDownloadTask::onError, this, [&](TASKID, KDownloadErrorInfo) { ++errors; },
        Qt::QueuedConnection);
    // Never attached, which is the shortest way to an error signal and needs no server.
    QVERIFY(!failing.run());
    QTRY_COMPARE(errors, 1);
}

// Gives the tests an event loop without a GUI, which is all that downloads need.
QTEST_GUILESS_MAIN(TestDlkit)
#include "tst_dlkit.moc"
