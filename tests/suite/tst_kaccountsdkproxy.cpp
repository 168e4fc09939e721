#include "kaccountsdkproxy.h"
#include "suitesandbox.h"

#include <QJsonArray>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

using vessa::KAccountSdkProxy;
using vessa::KAccountState;
using vessa::KAccountStore;

namespace {

// Counts the calls of its slot in a counter that outlives it.
class KCallCounter : public QObject
{
    Q_OBJECT
public:
    explicit KCallCounter(int *calls) : m_calls(calls) { }

public slots:
    void updateUserStatus()
    {
        ++*m_calls;
    }

private:
    int *m_calls;
};

struct ToolRun
{
    int status = -1;
    QByteArray errors;
};

ToolRun runTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(ACCOUNT_TOOL_PATH), args);
    ToolRun run;
    if (tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit)
        run.status = tool.exitCode();
    run.errors = tool.readAllStandardError();
    return run;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject lastLogRecord()
{
    const QList<QByteArray> lines = readFile(KAccountSdkProxy::requestLogPath()).split('\n');
    return lines.size() < 2 ? QJsonObject()
                            : QJsonDocument::fromJson(lines.at(lines.size() - 2)).object();
}

} // namespace

// alice (current, personal) and bob (enterprise), both logged out, before every test.
class TestKAccountSdkProxy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void accountFields();
    void toolChangesReachProxy_data();
    void toolChangesReachProxy();
    void requestsLoggedAndApplied_data();
    void requestsLoggedAndApplied();
    void malformedFiles_data();
    void malformedFiles();
    void privilegeRevision_data();
    void privilegeRevision();
    void requestsWaitForLockedStore();
    void requestsAppliedBesideWriters();
    void toolBadUse_data();
    void toolBadUse();

private:
    SuiteSandbox m_sandbox;
    KAccountStore m_store;
};

void TestKAccountSdkProxy::init()
{
    QVERIFY(QDir(m_store.folder()).removeRecursively());
    QFile::remove(KAccountSdkProxy::requestLogPath());
    const auto result = m_store.update([this](KAccountState &state) {
        state.add({"alice", "Alice", "1001", m_sandbox.home() + "/alice.png", "", 1, false});
        state.add({"bob", "Bob", "1002", "", "Team Blue", 2, false});
        return true;
    });
    QCOMPARE(result, KAccountStore::Result::Changed);
}

void TestKAccountSdkProxy::accountFields()
{
    KAccountSdkProxy proxy;
    vessa::IAccount *alice = proxy.getAccount("");
    QVERIFY(alice);
    QCOMPARE(proxy.getAccount("alice"), alice);
    QCOMPARE(alice->userInfo().nickName, QStringLiteral("Alice"));
    QCOMPARE(alice->userInfo().userId, QStringLiteral("1001"));
    QCOMPARE(alice->userInfo().avatarPath, m_sandbox.home() + "/alice.png");
    QCOMPARE(alice->userId(), QStringLiteral("1001"));
    QCOMPARE(alice->accountType(), 1);
    QVERIFY(!alice->isLoggedIn());
    vessa::IAccount *bob = proxy.getAccount("bob");
    QVERIFY(bob);
    QCOMPARE(bob->descriptionText(), QStringLiteral("Team Blue"));
    QCOMPARE(bob->accountType(), 2);
    QVERIFY(!bob->isLoggedIn());
    QCOMPARE(proxy.getAccount("nobody"), nullptr);

    vessa::IAccountSwitcher *switcher = proxy.getAccountService()->accountSwitcher();
    QVERIFY(switcher);
    QCOMPARE(switcher->currentAccountId(), QStringLiteral("alice"));
    QCOMPARE(switcher->accountIds(), (QStringList{"alice", "bob"}));
    QVERIFY(switcher->canSwitch());

    const QString confirmId = proxy.generateConfirmId();
    QVERIFY(!QUuid::fromString(confirmId).isNull());
    QVERIFY(proxy.generateConfirmId() != confirmId);
}

void TestKAccountSdkProxy::toolChangesReachProxy_data()
{
    QTest::addColumn<QStringList>("command");
    // Calls of currentAccountChanged, accountInfoReady, and of the login and user-information
    // receivers of the current account and of bob.
    QTest::addColumn<QVector<int>>("calls");
    QTest::newRow("login") << QStringList{"login"} << QVector<int>{0, 1, 1, 0, 0, 0};
    QTest::newRow("switch") << QStringList{"switch", "bob"} << QVector<int>{1, 1, 1, 1, 1, 0};
    QTest::newRow("current") << QStringList{"current", "bob"} << QVector<int>{1, 1, 1, 1, 0, 0};
    QTest::newRow("rename current")
        << QStringList{"set", "alice", "nickname=Al"} << QVector<int>{0, 1, 0, 1, 0, 0};
    QTest::newRow("rename other") << QStringList{"set", "bob", "nickname=B", "avatar=b.png"}
                                  << QVector<int>{0, 0, 0, 0, 0, 1};
    QTest::newRow("log other in") << QStringList{"login", "bob"} << QVector<int>{0, 0, 0, 0, 1, 0};
    QTest::newRow("same values") << QStringList{"set", "alice", "nickname=Alice", "type=1"}
                                 << QVector<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("privileges") << QStringList{"privileges"} << QVector<int>{0, 0, 0, 0, 0, 0};
}

void TestKAccountSdkProxy::toolChangesReachProxy()
{
    QFETCH(QStringList, command);
    QFETCH(QVector<int>, calls);
    KAccountSdkProxy proxy;
    QSignalSpy current(&proxy, &KAccountSdkProxy::currentAccountChanged);
    QSignalSpy ready(&proxy, &KAccountSdkProxy::accountInfoReady);
    QSignalSpy privileges(&proxy, &KAccountSdkProxy::privilegeInfoChanged);
    QVector<int> receiverCalls(4, 0);
    KCallCounter loginCurrent(&receiverCalls[0]), userCurrent(&receiverCalls[1]);
    KCallCounter loginBob(&receiverCalls[2]), userBob(&receiverCalls[3]);
    const char *member = SLOT(updateUserStatus());
    QVERIFY(proxy.connectToLoginInfoChanged("", &loginCurrent, member));
    QVERIFY(proxy.connectToUserInfoChanged("", &userCurrent, member));
    QVERIFY(proxy.connectToLoginInfoChanged("bob", &loginBob, member));
    QVERIFY(proxy.connectToUserInfoChanged("bob", &userBob, member));
    int destroyedCalls = 0;
    {
        KCallCounter destroyed(&destroyedCalls);
        QVERIFY(proxy.connectToLoginInfoChanged("", &destroyed, member));
        QVERIFY(proxy.connectToUserInfoChanged("bob", &destroyed, member));
    }
    QVERIFY(!proxy.connectToLoginInfoChanged("", &loginCurrent, SLOT(noSuchSlot())));
    QVERIFY(!proxy.connectToLoginInfoChanged("", nullptr, member));

    QCOMPARE(runTool(command).status, 0);
    // A later change orders the check: once its notification is in, so is the command's.
    if (command.first() != "privileges")
        QCOMPARE(runTool({"privileges"}).status, 0);
    QTRY_COMPARE(privileges.count(), 1);
    QCOMPARE((QVector<int>{current.count(), ready.count()} + receiverCalls), calls);
    QCOMPARE(destroyedCalls, 0);

    // The file that replaced the first one is watched: an edit in place arrives.
    QByteArray text = readFile(m_store.filePath());
    QVERIFY(text.contains("\"privileges\": 1"));
    QVERIFY(SuiteSandbox::writeFile(m_store.filePath(),
                                    text.replace("\"privileges\": 1", "\"privileges\": 5")));
    QTRY_COMPARE(privileges.count(), 2);
}

void TestKAccountSdkProxy::requestsLoggedAndApplied_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QByteArray>("loggedMap");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("currentAfter");
    QTest::addColumn<bool>("loggedInAfter");

    const QVariantMap login{{"src", "arcpane"},
                            {"bizSrcDetail", "arcpane_login"},
                            {"confirmId", "8c1d0d2e"},
                            {"bShowModal", false}};
    QTest::newRow("login")
        << QStringList() << "login" << login
        << QByteArray(R"({"src":"arcpane","bizSrcDetail":"arcpane_login","confirmId":"8c1d0d2e",)"
                      R"("bShowModal":false})")
        << true << "alice" << true;
    const QVariantMap silent{{"bAutoLogin", true}, {"bSlient", true}};
    const QByteArray silentJson(R"({"bAutoLogin":true,"bSlient":true})");
    QTest::newRow("silent login, not allowed")
        << QStringList() << "login" << silent << silentJson << false << "alice" << false;
    QTest::newRow("silent login, allowed")
        << QStringList{"set", "alice", "autologin=true"} << "login" << silent << silentJson << true
        << "alice" << true;
    QTest::newRow("logout") << QStringList{"set", "alice", "loggedin=true"} << "logout"
                            << QVariantMap{{"src", "arcpane"},
                                           {"bizSrcDetail", "arcpane_logout"},
                                           {"confirmId", "51f0"}}
                            << QByteArray(R"({"src":"arcpane","bizSrcDetail":"arcpane_logout",)"
                                          R"("confirmId":"51f0"})")
                            << true << "alice" << false;
    QTest::newRow("switch account")
        << QStringList() << "switchAccount"
        << QVariantMap{{"source", "arcpane"}, {"targetWId", ""}, {"bShowModal", false}}
        << QByteArray(R"({"source":"arcpane","targetWId":"","bShowModal":false})") << true << "bob"
        << true;
    QTest::newRow("upgrade member")
        << QStringList() << "upgradeMember"
        << QVariantMap{{"src", "arcpane"},
                       {"csource", "pc_cloud_space&position=arcpane"},
                       {"parentWidget", qlonglong(140737488355328)}}
        << QByteArray(R"({"src":"arcpane","csource":"pc_cloud_space&position=arcpane",)"
                      R"("parentWidget":140737488355328})")
        << true << "alice" << false;
}

void TestKAccountSdkProxy::requestsLoggedAndApplied()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, request);
    QFETCH(QVariantMap, map);
    QFETCH(QByteArray, loggedMap);
    QFETCH(bool, result);
    QFETCH(QString, currentAfter);
    QFETCH(bool, loggedInAfter);
    if (!setup.isEmpty())
        QCOMPARE(runTool(setup).status, 0);

    KAccountSdkProxy proxy;
    QSignalSpy current(&proxy, &KAccountSdkProxy::currentAccountChanged);
    QSignalSpy ready(&proxy, &KAccountSdkProxy::accountInfoReady);
    QSignalSpy privileges(&proxy, &KAccountSdkProxy::privilegeInfoChanged);
    const bool loggedInBefore = proxy.getAccount("")->isLoggedIn();
    bool answer = false;
    if (request == "login")
        answer = proxy.login(map);
    else if (request == "logout")
        answer = proxy.logout(map);
    else if (request == "switchAccount")
        answer = proxy.getAccountService()->accountSwitcher()->switchAccount(map);
    else
        answer = proxy.upgradeMember(map);
    QCOMPARE(answer, result);
    // Nothing changes inside the call.
    QCOMPARE(current.count() + ready.count(), 0);
    QCOMPARE(proxy.getAccount("")->isLoggedIn(), loggedInBefore);

    const QJsonObject record = lastLogRecord();
    QCOMPARE(record.keys(), (QStringList{"map", "request", "time"}));
    QCOMPARE(record.value("request").toString(), request);
    QCOMPARE(record.value("map").toObject(), QJsonDocument::fromJson(loggedMap).object());
    QVERIFY(QDateTime::fromString(record.value("time").toString(), Qt::ISODateWithMs).isValid());
    QCOMPARE(readFile(KAccountSdkProxy::requestLogPath()).count('\n'), 1);

    QCOMPARE(runTool({"privileges"}).status, 0);
    QTRY_COMPARE(privileges.count(), 1);
    const bool switched = currentAfter != "alice";
    QCOMPARE(current.count(), int(switched));
    QCOMPARE(ready.count(), int(switched || loggedInAfter != loggedInBefore));
    QCOMPARE(proxy.getAccount("")->userId(), proxy.getAccount(currentAfter)->userId());
    QCOMPARE(proxy.getAccountService()->accountSwitcher()->currentAccountId(), currentAfter);
    QCOMPARE(proxy.getAccount("")->isLoggedIn(), loggedInAfter);
}

void TestKAccountSdkProxy::malformedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not json") << QByteArray("accounts: alice");
    QTest::newRow("cut short") << QByteArray(R"({"accounts": [{"id": "alice")");
    QTest::newRow("array") << QByteArray(R"([{"id": "alice"}])");
    QTest::newRow("accounts not a list") << QByteArray(R"({"accounts": 5, "current": "alice"})");
}

void TestKAccountSdkProxy::malformedFiles()
{
    QFETCH(QByteArray, text);
    QVERIFY(SuiteSandbox::writeFile(m_store.filePath(), text));
    KAccountSdkProxy proxy;
    QSignalSpy ready(&proxy, &KAccountSdkProxy::accountInfoReady);
    QCOMPARE(proxy.getAccount(""), nullptr);
    QCOMPARE(proxy.getAccount("alice"), nullptr);
    QVERIFY(!proxy.getAccountService()->accountSwitcher()->canSwitch());
    QVERIFY(!proxy.login({{"src", "arcpane"}}));
    QVERIFY(!proxy.logout({{"src", "arcpane"}}));
    QVERIFY(!proxy.getAccountService()->accountSwitcher()->switchAccount({}));
    QVERIFY(runTool({"show"}).status > 0);
    QVERIFY(runTool({"login", "alice"}).status > 0);
    QCOMPARE(readFile(m_store.filePath()), text);

    // Mended in place: the accounts appear.
    QVERIFY(SuiteSandbox::writeFile(m_store.filePath(),
                                    R"({"accounts": [{"id": 7}, {"id": "alice", "type": 1}],)"
                                    R"( "current": "alice"})"));
    QTRY_COMPARE(ready.count(), 1);
    QVERIFY(proxy.getAccount(""));
    QCOMPARE(proxy.getAccount("")->accountType(), 1);
    QCOMPARE(proxy.getAccountService()->accountSwitcher()->accountIds(), QStringList{"alice"});
}

void TestKAccountSdkProxy::privilegeRevision_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<qint64>("read");
    QTest::addColumn<qint64>("bumped");
    const qint64 exact = qint64(1) << 53;
    QTest::newRow("small") << QByteArray("41") << qint64(41) << qint64(42);
    QTest::newRow("below 2^53") << QByteArray::number(exact - 1) << exact - 1 << exact;
    QTest::newRow("2^53 starts again") << QByteArray::number(exact) << exact << qint64(0);
    QTest::newRow("beyond 2^53") << QByteArray::number(exact + 2) << qint64(0) << qint64(1);
    QTest::newRow("huge") << QByteArray("1e300") << qint64(0) << qint64(1);
    QTest::newRow("negative") << QByteArray("-3") << qint64(0) << qint64(1);
    QTest::newRow("fraction") << QByteArray("2.5") << qint64(0) << qint64(1);
    QTest::newRow("text") << QByteArray("\"7\"") << qint64(0) << qint64(1);
}

// A revision that the file cannot hold exactly reads as 0; every bump is notified.
void TestKAccountSdkProxy::privilegeRevision()
{
    QFETCH(QByteArray, stored);
    QFETCH(qint64, read);
    QFETCH(qint64, bumped);
    QVERIFY(SuiteSandbox::writeFile(
        m_store.filePath(),
        R"({"accounts": [{"id": "alice"}], "current": "alice", "privileges": )" + stored + "}"));
    KAccountSdkProxy proxy;
    QSignalSpy privileges(&proxy, &KAccountSdkProxy::privilegeInfoChanged);
    QCOMPARE(m_store.load().privilegeRevision, read);
    QCOMPARE(runTool({"privileges"}).status, 0);
    QTRY_COMPARE(privileges.count(), 1);
    QCOMPARE(m_store.load().privilegeRevision, bumped);
}

// Requests that find the store locked return at once and are applied, in order, once the lock
// is free.
void TestKAccountSdkProxy::requestsWaitForLockedStore()
{
    KAccountSdkProxy proxy;
    QSignalSpy current(&proxy, &KAccountSdkProxy::currentAccountChanged);
    const QByteArray before = readFile(m_store.filePath());
    QLockFile held(m_store.folder() + "/accounts.lock");
    QVERIFY(held.tryLock(0));
    QVERIFY(proxy.login({{"src", "arcpane"}}));
    QVERIFY(proxy.getAccountService()->accountSwitcher()->switchAccount({}));
    QVERIFY(proxy.logout({{"src", "arcpane"}}));
    QCoreApplication::processEvents();
    QCOMPARE(readFile(m_store.filePath()), before);
    QCOMPARE(readFile(KAccountSdkProxy::requestLogPath()).count('\n'), 3);

    held.unlock();
    QTRY_COMPARE(current.count(), 1);
    QCOMPARE(proxy.getAccountService()->accountSwitcher()->currentAccountId(), "bob");
    QVERIFY(proxy.getAccount("alice")->isLoggedIn());
    QVERIFY(!proxy.getAccount("bob")->isLoggedIn());
}

// Writer processes bump the privileges as fast as they can while the proxy switches through
// the accounts: every request of either side is applied.
void TestKAccountSdkProxy::requestsAppliedBesideWriters()
{
    constexpr int writers = 8;
    constexpr int switches = 200;
    QCOMPARE(m_store.update([](KAccountState &state) {
        state = KAccountState();
        for (int i = 0; i <= switches; ++i)
            state.add({QString("a%1").arg(i), "", "", "", "", 1, false});
        return true;
    }),
             KAccountStore::Result::Changed);
    KAccountSdkProxy proxy;
    const QString stop = m_store.folder() + "/../stop-writers";
    QFile::remove(stop);
    // Each writer bumps until the stop file appears and prints how many of its bumps were
    // applied.
    const QString loop
        = QStringLiteral("n=0; while \"$0\" privileges && n=$((n + 1)); [ ! -e \"$1\" ];"
                         " do :; done; echo $n");
    std::vector<std::unique_ptr<QProcess>> running;
    const auto stopWriters = [&] {
        SuiteSandbox::writeFile(stop, "");
        for (const std::unique_ptr<QProcess> &writer : running)
            writer->waitForFinished(120000);
    };
    auto stopOnFailure = qScopeGuard(stopWriters);
    for (int i = 0; i < writers; ++i) {
        running.push_back(std::make_unique<QProcess>());
        running.back()->start("sh", {"-c", loop, ACCOUNT_TOOL_PATH, stop});
        QVERIFY(running.back()->waitForStarted());
    }
    vessa::IAccountSwitcher *switcher = proxy.getAccountService()->accountSwitcher();
    for (int i = 0; i < switches; ++i) {
        QVERIFY(switcher->switchAccount({}));
        QTest::qWait(1);
    }
    stopOnFailure.dismiss();
    stopWriters();
    qint64 bumps = 0;
    for (const std::unique_ptr<QProcess> &writer : running) {
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        bumps += writer->readAllStandardOutput().trimmed().toLongLong();
    }
    QTRY_COMPARE(switcher->currentAccountId(), QString("a%1").arg(switches));
    QCOMPARE(m_store.load().privilegeRevision, bumps);
    QVERIFY(bumps > 0);
}

void TestKAccountSdkProxy::toolBadUse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("show with argument") << QStringList{"show", "alice"};
    QTest::newRow("switch without id") << QStringList{"switch"};
    QTest::newRow("switch to unknown") << QStringList{"switch", "carol"};
    QTest::newRow("current empty id") << QStringList{"current", ""};
    QTest::newRow("login unknown") << QStringList{"login", "carol"};
    QTest::newRow("add existing") << QStringList{"add", "alice"};
    QTest::newRow("set without field") << QStringList{"set", "alice"};
    QTest::newRow("set unknown account") << QStringList{"set", "carol", "type=1"};
    QTest::newRow("unknown field") << QStringList{"set", "alice", "colour=red"};
    QTest::newRow("no value") << QStringList{"add", "carol", "nickname"};
    QTest::newRow("bad type") << QStringList{"set", "alice", "nickname=A", "type=personal"};
    QTest::newRow("bad flag") << QStringList{"set", "alice", "loggedin=yes"};
}

void TestKAccountSdkProxy::toolBadUse()
{
    QFETCH(QStringList, args);
    const QByteArray before = readFile(m_store.filePath());
    const ToolRun run = runTool(args);
    QVERIFY(run.status > 0);
    QVERIFY(run.errors.contains("arcpane-account") || run.errors.startsWith("usage:"));
    QCOMPARE(readFile(m_store.filePath()), before);
}

QTEST_GUILESS_MAIN(TestKAccountSdkProxy)
#include "tst_kaccountsdkproxy.moc"
