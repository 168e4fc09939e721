#include "kcloudsvrproxy.h"
#include "kpluginconfig.h"
#include "suitesandbox.h"

#include <QJsonArray>
#include <QtTest>

#include <csignal>

class TestKCloudSvrProxy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startedClientIsSeenRunning_data();
    void startedClientIsSeenRunning();
    void noClientInstalled();
    void pluginPath_data();
    void pluginPath();

private:
    SuiteSandbox m_sandbox;
};

void TestKCloudSvrProxy::initTestCase()
{
    QCOMPARE(KCloudSvrProxy::nimboExePath(), m_sandbox.suite() + "/frameworks/nimbo.exe");
    QVERIFY(QDir().mkpath(m_sandbox.suite() + "/frameworks"));
    QVERIFY(QFile::copy(RECORDER_PATH, KCloudSvrProxy::nimboExePath()));
}

void TestKCloudSvrProxy::startedClientIsSeenRunning_data()
{
    QTest::addColumn<QString>("startArg");
    QTest::addColumn<bool>("showWindow");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("plain") << QString() << false << QStringList{};
    QTest::newRow("argument and front")
        << "/from=arcpane" << true << QStringList{"/from=arcpane", "/:showtofront"};
}

void TestKCloudSvrProxy::startedClientIsSeenRunning()
{
    QFETCH(QString, startArg);
    QFETCH(bool, showWindow);
    QFETCH(QStringList, args);
    const QString record = m_sandbox.home() + "/" + QTest::currentDataTag() + ".json";
    qputenv("ARCPANE_RECORD_FILE", record.toLocal8Bit());
    qputenv("ARCPANE_RECORD_HOLD", "1");

    KCloudSvrProxy proxy;
    QVERIFY(!proxy.checkNimboRunning());
    QVERIFY(proxy.startNimboProcess(startArg, showWindow));
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(record); }, 20000));
    const QJsonObject seen = SuiteSandbox::readJson(record);
    QStringList argv;
    for (const QJsonValue &value : seen.value("argv").toArray())
        argv << value.toString();
    QCOMPARE(argv, QStringList{KCloudSvrProxy::nimboExePath()} + args);
    QVERIFY(proxy.checkNimboRunning());

    QCOMPARE(::kill(pid_t(seen.value("pid").toDouble()), SIGTERM), 0);
    QVERIFY(QTest::qWaitFor([&] { return !proxy.checkNimboRunning(); }, 20000));
}

void TestKCloudSvrProxy::noClientInstalled()
{
    const QByteArray suite = qgetenv("ARCPANE_SUITE_DIR");
    qunsetenv("ARCPANE_SUITE_DIR");
    KCloudSvrProxy proxy;
    QVERIFY(!proxy.checkNimboRunning());
    QVERIFY(!proxy.startNimboProcess(QString(), false));
    qputenv("ARCPANE_SUITE_DIR", suite);
}

void TestKCloudSvrProxy::pluginPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("found");
    QTest::newRow("installed") << "skycrate"
                               << "nimbo" << true;
    QTest::newRow("not installed") << "other"
                                   << "nimbo" << false;
    QTest::newRow("dot-dot name") << ".."
                                  << "nimbo" << false;
    QTest::newRow("separator in group") << "skycrate"
                                        << "x/../nimbo" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TestKCloudSvrProxy::pluginPath()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(bool, found);
    const QString folder = m_sandbox.suite() + "/frameworks/plugins/nimbo/skycrate";
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(kpluginconfig::getPluginPath(name, group), found ? folder : QString());
}

QTEST_GUILESS_MAIN(TestKCloudSvrProxy)
#include "tst_kcloudsvrproxy.moc"
