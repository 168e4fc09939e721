#include "panetestsupport.h"

#include "elevatedlaunch.h"
#include "karchivetree.h"
#include "kscenarioenv.h"
#include "launchrecords.h"
#include "loadarchive.h"
#include "widestring.h"
#include "winenvironment.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <new>
#include <thread>

extern char **environ;

namespace {

using platform::fromWide;
using platform::toWide;

QString env(const QString &name)
{
    return fromWide(getEnvString(toWide(name)).c_str());
}

// The scenario variables a started program would receive.
QMap<QString, QString> scenarioVariables(const QProcessEnvironment &environment)
{
    QMap<QString, QString> variables;
    for (const QString &name : environment.keys()) {
        if (name.startsWith(QLatin1String("_k_Scenario_t_")))
            variables.insert(name, environment.value(name));
    }
    return variables;
}

QString tokenAt(const void *address)
{
    return QStringLiteral("&&VardoStartElevated_") + QString::number(quintptr(address));
}

// A record built at a known address, so that a test can know its token before it exists.
class PlacedRecord
{
public:
    const void *address() const
    {
        return &storage;
    }
    void apply(const QString &argLine)
    {
        record = new (&storage)
            KScenarioEnv(u"VardoStartElevated", u"tovi.exe", toWide(argLine).c_str());
    }
    void restore()
    {
        record->~KScenarioEnv();
        record = nullptr;
    }

private:
    alignas(KScenarioEnv) unsigned char storage[sizeof(KScenarioEnv)];
    KScenarioEnv *record = nullptr;
};

} // namespace

class TestScenarioEnv : public QObject
{
    Q_OBJECT
private slots:
    // First: the chain id comes from the C environment, before any record changes it.
    void inheritedChain();
    void init();
    void needsScenario_data();
    void needsScenario();
    void appliedForItsLifetime();
    void unqualifiedChangesNothing();
    void existingChainWithOtherTokens();
    void overlappingRecords_data();
    void overlappingRecords();
    void tokenThatStartsAnother();
    void longValue();
    void startedProgramSeesTheScenario();
    void appliedWhileListingRuns();

private:
    panetest::RecordingSuite suite;
};

void TestScenarioEnv::init()
{
    // Nothing of an earlier test's chain is left for a started program.
    QCOMPARE(scenarioVariables(platform::processEnvironment()), (QMap<QString, QString>()));
}

void TestScenarioEnv::needsScenario_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("argLine");
    QTest::addColumn<bool>("needed");
    QTest::newRow("zebmisc in capitals") << "C:\\suite\\ZEBMISC.EXE"
                                         << "" << true;
    QTest::newRow("zebmisc with user switch") << "/opt/suite/zebmisc.exe"
                                              << "-User=Admin" << true;
    QTest::newRow("longer name") << "D:/x/zebmisc.exe.bak"
                                 << "" << true;
    QTest::newRow("one character short") << "C:\\suite\\zebmisc.ex"
                                         << "Run" << false;
    QTest::newRow("bare file name") << "Zebmisc.exe"
                                    << "" << true;
    QTest::newRow("forward slashes") << "a/b/zebmisc.exe"
                                     << "" << true;
    QTest::newRow("folder named so") << "zebmisc.exe/tovi.exe"
                                     << "" << false;
    QTest::newRow("user switch") << "C:\\suite\\tovi.exe"
                                 << "Run -User=Admin x -unregarcpane" << true;
    QTest::newRow("user switch in lower case") << "tovi.exe"
                                               << "run -user=admin" << false;
    QTest::newRow("empty program with switch") << ""
                                               << "-User=Admin" << true;
}

void TestScenarioEnv::needsScenario()
{
    QFETCH(QString, program);
    QFETCH(QString, argLine);
    QFETCH(bool, needed);
    QCOMPARE(needsScenarioEnv(toWide(program).c_str(), toWide(argLine).c_str()), needed);
    QVERIFY(!needsScenarioEnv(nullptr, toWide(argLine).c_str()));
    QVERIFY(!needsScenarioEnv(toWide(program).c_str(), nullptr));
}

void TestScenarioEnv::appliedForItsLifetime()
{
    char **const environmentBefore = environ;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    auto record = std::make_unique<PlacedRecord>();
    record->apply(QStringLiteral("Run -User=Admin a b"));
    const QString id = env("_k_Scenario_t_");
    QVERIFY(id.toLongLong() >= before && id.toLongLong() <= QDateTime::currentSecsSinceEpoch());
    const QString list = "_k_Scenario_t_" + id;
    const QString token = tokenAt(record->address());
    QCOMPARE(scenarioVariables(platform::processEnvironment()),
             (QMap<QString, QString>{
                 {"_k_Scenario_t_", id}, {list, token}, {list + token, "Run -User=Admin a b"}}));
    const bool cEnvironmentTouched = qEnvironmentVariableIsSet("_k_Scenario_t_");
    record->restore();
    QVERIFY(env("_k_Scenario_t_").isEmpty());
    // The C environment is never touched.
    QVERIFY(!cEnvironmentTouched);
    QCOMPARE(environ, environmentBefore);
}

void TestScenarioEnv::unqualifiedChangesNothing()
{
    const KScenarioEnv record(u"VardoStartElevated", u"tovi.exe", u"run -user=admin");
    QCOMPARE(scenarioVariables(platform::processEnvironment()), (QMap<QString, QString>()));
}

void TestScenarioEnv::inheritedChain()
{
    qputenv("_k_Scenario_t_", "4711");
    {
        PlacedRecord record;
        record.apply(QStringLiteral("-User=Admin"));
        QCOMPARE(env("_k_Scenario_t_"), QStringLiteral("4711"));
        QCOMPARE(env("_k_Scenario_t_4711"), tokenAt(record.address()));
        record.restore();
    }
    // Its own token was the whole list: the chain ends, the inherited id included, for every
    // program started later; the C environment keeps what it inherited.
    QVERIFY(env("_k_Scenario_t_").isEmpty());
    QVERIFY(!platform::processEnvironment().contains("_k_Scenario_t_"));
    QCOMPARE(qgetenv("_k_Scenario_t_"), QByteArray("4711"));
    qunsetenv("_k_Scenario_t_");
}

void TestScenarioEnv::existingChainWithOtherTokens()
{
    SetEnvironmentVariableW(u"_k_Scenario_t_", u"4712");
    SetEnvironmentVariableW(u"_k_Scenario_t_4712", u"&&Other_1");
    PlacedRecord record;
    record.apply(QStringLiteral("-User=Admin"));
    QCOMPARE(env("_k_Scenario_t_4712"), "&&Other_1" + tokenAt(record.address()));
    record.restore();
    QCOMPARE(env("_k_Scenario_t_4712"), QStringLiteral("&&Other_1"));
    QCOMPARE(env("_k_Scenario_t_"), QStringLiteral("4712"));
    SetEnvironmentVariableW(u"_k_Scenario_t_4712", nullptr);
    SetEnvironmentVariableW(u"_k_Scenario_t_", nullptr);
}

void TestScenarioEnv::overlappingRecords_data()
{
    QTest::addColumn<bool>("firstRestoredFirst");
    QTest::newRow("first restored first") << true;
    QTest::newRow("second restored first") << false;
}

void TestScenarioEnv::overlappingRecords()
{
    QFETCH(bool, firstRestoredFirst);
    PlacedRecord first;
    PlacedRecord second;
    first.apply(QStringLiteral("-User=Admin first"));
    const QString id = env("_k_Scenario_t_");
    second.apply(QStringLiteral("-User=Admin second"));
    QCOMPARE(env("_k_Scenario_t_"), id);
    const QString list = "_k_Scenario_t_" + id;
    QCOMPARE(env(list), tokenAt(first.address()) + tokenAt(second.address()));

    PlacedRecord &early = firstRestoredFirst ? first : second;
    PlacedRecord &late = firstRestoredFirst ? second : first;
    early.restore();
    QCOMPARE(scenarioVariables(platform::processEnvironment()),
             (QMap<QString, QString>{
                 {"_k_Scenario_t_", id},
                 {list, tokenAt(late.address())},
                 {list + tokenAt(late.address()),
                  firstRestoredFirst ? "-User=Admin second" : "-User=Admin first"}}));
    late.restore();
    QCOMPARE(scenarioVariables(platform::processEnvironment()), (QMap<QString, QString>()));
}

void TestScenarioEnv::tokenThatStartsAnother()
{
    PlacedRecord record;
    const QString longer = tokenAt(record.address()) + QLatin1Char('5');
    SetEnvironmentVariableW(u"_k_Scenario_t_", u"99");
    SetEnvironmentVariableW(u"_k_Scenario_t_99", toWide(longer).c_str());
    record.apply(QStringLiteral("-User=Admin"));
    QCOMPARE(env("_k_Scenario_t_99"), longer + tokenAt(record.address()));
    record.restore();
    // Only the whole token goes; the other record's token stays intact.
    QCOMPARE(env("_k_Scenario_t_99"), longer);
    SetEnvironmentVariableW(u"_k_Scenario_t_99", nullptr);
    SetEnvironmentVariableW(u"_k_Scenario_t_", nullptr);
}

void TestScenarioEnv::longValue()
{
    for (const int length : {259, 260, 300, 5000}) {
        const QString value(length, QChar(u'\u00e4'));
        QVERIFY(SetEnvironmentVariableW(u"ARCPANE_LONG", toWide(value).c_str()));
        QCOMPARE(env("ARCPANE_LONG"), value);
    }
    SetEnvironmentVariableW(u"ARCPANE_LONG", nullptr);
    QVERIFY(env("ARCPANE_LONG").isEmpty());
}

void TestScenarioEnv::startedProgramSeesTheScenario()
{
    QVERIFY(suite.isValid());
    const QString frameworks = suite.frameworks();
    const QStringList args{"Run", "-User=Admin", frameworks + "/zebmisc.exe", "-unregarcpane"};
    QVERIFY(startDetachElevated(suite.program("tovi.exe"), args, frameworks, nullptr));
    QCOMPARE(scenarioVariables(platform::processEnvironment()), (QMap<QString, QString>()));

    QVERIFY(suite.waitForRecords(1));
    const QJsonObject start = suite.records().last();
    QCOMPARE(recordArguments(start), args);
    QCOMPARE(start.value("cwd").toString(), QFileInfo(frameworks).canonicalFilePath());
    QMap<QString, QString> seen;
    const QJsonObject environment = start.value("env").toObject();
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        if (it.key().startsWith(QLatin1String("_k_Scenario_t_")))
            seen.insert(it.key(), it.value().toString());
    }
    const QString id = seen.value("_k_Scenario_t_");
    const QString list = "_k_Scenario_t_" + id;
    const QString token = seen.value(list);
    QVERIFY(QRegularExpression("^\\d+$").match(id).hasMatch());
    QVERIFY2(QRegularExpression("^&&VardoStartElevated_\\d+$").match(token).hasMatch(),
             qPrintable(token));
    QCOMPARE(seen,
             (QMap<QString, QString>{
                 {"_k_Scenario_t_", id}, {list, token}, {list + token, args.join(' ')}}));
}

void TestScenarioEnv::appliedWhileListingRuns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.zip"));
    QVector<panetest::Entry> entries;
    for (int i = 0; i < 3000; ++i)
        entries.append({QStringLiteral("d%1/f%2.txt").arg(i % 30).arg(i), false});
    QVERIFY(panetest::writeZip(path, entries));

    char **const environmentBefore = environ;
    std::atomic<bool> stop{false};
    std::atomic<int> listings{0};
    std::thread listing([&] {
        while (!stop.load()) {
            KArchiveTree tree(path);
            const bool cancel = false;
            if (loadArchive(path, &tree, &cancel) == 0)
                ++listings;
        }
    });
    for (int i = 0; i < 300; ++i) {
        PlacedRecord first;
        PlacedRecord second;
        first.apply(QStringLiteral("-User=Admin %1").arg(i));
        second.apply(QStringLiteral("-User=Admin next"));
        if (i % 2)
            first.restore(), second.restore();
        else
            second.restore(), first.restore();
        QVERIFY(!qEnvironmentVariableIsSet("_k_Scenario_t_"));
    }
    while (listings.load() == 0)
        QThread::msleep(1);
    stop = true;
    listing.join();
    QCOMPARE(environ, environmentBefore);
    QCOMPARE(scenarioVariables(platform::processEnvironment()), (QMap<QString, QString>()));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    TestScenarioEnv test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scenarioenv.moc"
