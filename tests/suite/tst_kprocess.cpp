#include "launchrecords.h"
#include "startprocess.h"
#include "suitesandbox.h"
#include "vrx/kprocess.h"
#include "winenvironment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using vrx::vardo::KProcess;

class TestKProcess : public QObject
{
    Q_OBJECT
private slots:
    void checkUrl_data();
    void checkUrl();
    void startDetachRecordsLaunch_data();
    void startDetachRecordsLaunch();
    void recorderKeepsEveryStart();
    void startDetachPassesOwnVariables();
    void startDetachMissingProgram();
    void startDetachMissingWorkDir();
    void startProcessSplitsLine_data();
    void startProcessSplitsLine();

private:
    SuiteSandbox m_sandbox;
};

void TestKProcess::checkUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://example.com/feedback/pc?app_type=client&x=%20" << true;
    QTest::newRow("http with port") << "http://127.0.0.1:8080/a.png" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://Example.COM" << true;
    QTest::newRow("ipv6 host") << "http://[::1]/" << true;
    QTest::newRow("non-ascii path") << QString::fromUtf8("https://example.com/\u00fcber") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no host") << "http:///path" << false;
    QTest::newRow("scheme only") << "https://" << false;
    QTest::newRow("relative") << "/feedback/pc?app_type=client" << false;
    QTest::newRow("bare host") << "example.com" << false;
    QTest::newRow("ftp") << "ftp://example.com/file" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("plugin") << "plugin://pageBrowser?aHR0cHM6Ly9leGFtcGxlLmNvbQ==" << false;
    QTest::newRow("space in host") << "https://exa mple.com/" << false;
}

void TestKProcess::checkUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QCOMPARE(KProcess::checkUrl(url), accepted);
}

void TestKProcess::startDetachRecordsLaunch_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("withWorkDir");
    QTest::newRow("archive-tool line")
        << QStringList{"Run", "/InstanceId:ToviCloudSvr", "/file=/tmp/a b.zip", "/select_path="}
        << false;
    QTest::newRow("quotes, percent, empty")
        << QStringList{"\"quoted\"", "100% $HOME `id`", "", "a;b|c"} << true;
    QTest::newRow("non-ascii") << QStringList{QString::fromUtf8(
        "/filePath=\u00e4\u00f6\u00fc\u4e2d.7z")}
                               << true;
    QTest::newRow("no arguments") << QStringList{} << false;
}

void TestKProcess::startDetachRecordsLaunch()
{
    QFETCH(QStringList, args);
    QFETCH(bool, withWorkDir);
    QTemporaryDir workDir;
    const QString record
        = m_sandbox.home() + QStringLiteral("/") + QTest::currentDataTag() + ".json";
    qputenv("ARCPANE_RECORD_FILE", record.toLocal8Bit());
    qputenv("ARCPANE_LAUNCH_MARK", "inherited");

    qint64 pid = 0;
    QVERIFY(KProcess::StartDetach(QStringLiteral(RECORDER_PATH), args,
                                  withWorkDir ? workDir.path() : QString(), &pid));
    qunsetenv("ARCPANE_LAUNCH_MARK");

    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(record); }, 20000));
    const QJsonObject seen = SuiteSandbox::readJson(record);
    QStringList argv;
    for (const QJsonValue &value : seen.value("argv").toArray())
        argv << value.toString();
    QCOMPARE(argv, QStringList{RECORDER_PATH} + args);
    QCOMPARE(seen.value("cwd").toString(),
             QFileInfo(withWorkDir ? workDir.path() : QDir::currentPath()).canonicalFilePath());
    QCOMPARE(seen.value("env").toObject().value("ARCPANE_LAUNCH_MARK").toString(),
             QStringLiteral("inherited"));
    QCOMPARE(qint64(seen.value("pid").toDouble()), pid);
    // Detached: not a child of the caller.
    QVERIFY(qint64(seen.value("ppid").toDouble()) != QCoreApplication::applicationPid());

    const QJsonObject logged = loggedLaunches().last();
    QCOMPARE(logged.value("program").toString(), QStringLiteral(RECORDER_PATH));
    QCOMPARE(logged.value("args").toArray(), QJsonArray::fromStringList(args));
    QCOMPARE(logged.value("workDir").toString(), withWorkDir ? workDir.path() : QString());
    QCOMPARE(logged.value("started").toBool(), true);
}

void TestKProcess::recorderKeepsEveryStart()
{
    const QString record = m_sandbox.home() + QStringLiteral("/several.jsonl");
    qputenv("ARCPANE_RECORD_FILE", record.toLocal8Bit());
    for (const char *arg : {"first", "second", "third"})
        QVERIFY(KProcess::StartDetach(QStringLiteral(RECORDER_PATH), {QString(arg)}, QString(),
                                      nullptr));
    QVERIFY(QTest::qWaitFor([&] { return readLaunchRecords(record).size() == 3; }, 20000));
    QStringList seen;
    for (const QJsonObject &start : readLaunchRecords(record))
        seen << recordArguments(start);
    seen.sort();
    QCOMPARE(seen, (QStringList{"first", "second", "third"}));
}

void TestKProcess::startDetachPassesOwnVariables()
{
    const QString record = m_sandbox.home() + QStringLiteral("/own-variables.jsonl");
    qputenv("ARCPANE_RECORD_FILE", record.toLocal8Bit());
    qputenv("ARCPANE_REMOVED_MARK", "inherited");
    QVERIFY(SetEnvironmentVariableW(u"ARCPANE_REMOVED_MARK", nullptr));
    QVERIFY(SetEnvironmentVariableW(u"ARCPANE_OWN_MARK", u"set \u00fc"));
    QVERIFY(KProcess::StartDetach(QStringLiteral(RECORDER_PATH), {}, QString(), nullptr));
    SetEnvironmentVariableW(u"ARCPANE_OWN_MARK", nullptr);
    QVERIFY(QTest::qWaitFor([&] { return readLaunchRecords(record).size() == 1; }, 20000));
    const QJsonObject environment = readLaunchRecords(record).first().value("env").toObject();
    QCOMPARE(environment.value("ARCPANE_OWN_MARK").toString(), QString::fromUtf8("set \u00fc"));
    QVERIFY(!environment.contains("ARCPANE_REMOVED_MARK"));
    QVERIFY(environment.contains("ARCPANE_HOME"));
}

void TestKProcess::startDetachMissingProgram()
{
    QVERIFY(
        !KProcess::StartDetach(m_sandbox.suite() + "/frameworks/none.exe", {}, QString(), nullptr));
    QCOMPARE(loggedLaunches().last().value("started").toBool(true), false);
    QVERIFY(!KProcess::StartDetach(QString(), {}, QString(), nullptr));
}

void TestKProcess::startDetachMissingWorkDir()
{
    const QString record = m_sandbox.home() + QStringLiteral("/missing-workdir.json");
    qputenv("ARCPANE_RECORD_FILE", record.toLocal8Bit());
    QVERIFY(!KProcess::StartDetach(QStringLiteral(RECORDER_PATH), {}, m_sandbox.home() + "/none",
                                   nullptr));
    QVERIFY(!KProcess::StartDetach(QStringLiteral(RECORDER_PATH), {}, QStringLiteral(RECORDER_PATH),
                                   nullptr));
}

void TestKProcess::startProcessSplitsLine_data()
{
    QTest::addColumn<QString>("argLine");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("user centre")
        << "/meridian plugin://pageUserCenter?method=redirectUrl /:showtofront"
        << QStringList{"/meridian", "plugin://pageUserCenter?method=redirectUrl", "/:showtofront"};
    QTest::newRow("quotes and backslashes")
        << "\"a b\" C:\\dir\\ \"q\\\"t\"" << QStringList{"a b", "C:\\dir\\", "q\"t"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestKProcess::startProcessSplitsLine()
{
    QFETCH(QString, argLine);
    QFETCH(QStringList, args);
    const QString record
        = m_sandbox.home() + QStringLiteral("/line-") + QTest::currentDataTag() + ".json";
    qputenv("ARCPANE_RECORD_FILE", record.toLocal8Bit());
    QVERIFY(zeblite::startProcess(QStringLiteral(RECORDER_PATH), argLine));
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(record); }, 20000));
    QStringList argv;
    for (const QJsonValue &value : SuiteSandbox::readJson(record).value("argv").toArray())
        argv << value.toString();
    QCOMPARE(argv, QStringList{RECORDER_PATH} + args);
}

QTEST_GUILESS_MAIN(TestKProcess)
#include "tst_kprocess.moc"
