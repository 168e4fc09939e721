#include "accountactions.h"
#include "accounttestsupport.h"
#include "iaccount.h"
#include "launchrecords.h"
#include "vrx/dirs.h"

#include <QSettings>
#include <QtTest>

using namespace accounttest;

namespace {

const QJsonObject kNoAccount;

// Puts one account (or none) in the store and waits until the SDK sees it.
bool useAccount(const QJsonObject &account)
{
    const QJsonArray accounts = account.isEmpty() ? QJsonArray() : QJsonArray{account};
    if (!writeAccounts(accounts, account.value("id").toString()))
        return false;
    const QString id = account.value("id").toString();
    const bool loggedIn = account.value("loggedin").toBool();
    return QTest::qWaitFor([&] {
        const vessa::IAccount *current = currentAccount();
        return account.isEmpty()
            ? !current
            : current && current->userId() == "u-" + id && current->isLoggedIn() == loggedIn;
    });
}

QList<QJsonObject> requestsSince(int count)
{
    return accountRequests().mid(count);
}

QJsonObject withoutConfirmId(QJsonObject request)
{
    QJsonObject map = request.value("map").toObject();
    map.remove("confirmId");
    request.insert("map", map);
    return request;
}

} // namespace

class TestAccountActions : public QObject
{
    Q_OBJECT
private slots:
    void withoutSdk();
    void accountTests_data();
    void accountTests();
    void requests_data();
    void requests();
    void freshConfirmIds();
    void switchAccountRequest();
    void cloudService_data();
    void cloudService();
};

void TestAccountActions::withoutSdk()
{
    QVERIFY(useAccount(account("a", 1, false)));
    setAccountSdkEnabled(false);
    const int before = accountRequests().size();
    QVERIFY(!currentAccount());
    QVERIFY(!isAccountLoggedIn());
    QVERIFY(!isPersonalAccount());
    QVERIFY(!isEnterpriseAccount());
    loginAccount();
    silentAutoLogin();
    logoutAccount();
    switchAccount();
    QCOMPARE(accountRequests().size(), before);
    setAccountSdkEnabled(true);
}

void TestAccountActions::accountTests_data()
{
    QTest::addColumn<QJsonObject>("account");
    QTest::addColumn<QVector<bool>>("loggedInPersonalEnterprise");
    QTest::newRow("personal, logged in")
        << account("p", 1, true) << QVector<bool>{true, true, false};
    QTest::newRow("enterprise, logged out")
        << account("e", 2, false) << QVector<bool>{false, false, true};
    QTest::newRow("other type") << account("o", 3, true) << QVector<bool>{true, false, false};
    QTest::newRow("no account") << kNoAccount << QVector<bool>{false, false, false};
}

void TestAccountActions::accountTests()
{
    QFETCH(QJsonObject, account);
    QFETCH(QVector<bool>, loggedInPersonalEnterprise);
    QVERIFY(useAccount(account));
    QCOMPARE(isAccountLoggedIn(), loggedInPersonalEnterprise[0]);
    QCOMPARE(isPersonalAccount(), loggedInPersonalEnterprise[1]);
    QCOMPARE(isEnterpriseAccount(), loggedInPersonalEnterprise[2]);
}

void TestAccountActions::requests_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("action");
    QTest::addColumn<QJsonObject>("request"); // without its confirmId; empty: none sent
    const QJsonObject login{{"request", "login"},
                            {"map",
                             QJsonObject{{"src", "arcpane"},
                                         {"bizSrcDetail", "arcpane_login"},
                                         {"bShowModal", false}}}};
    const QJsonObject silent{{"request", "login"},
                             {"map", QJsonObject{{"bAutoLogin", true}, {"bSlient", true}}}};
    const QJsonObject logout{
        {"request", "logout"},
        {"map", QJsonObject{{"src", "arcpane"}, {"bizSrcDetail", "arcpane_logout"}}}};
    QTest::newRow("login, logged out") << false << 0 << login;
    QTest::newRow("login, logged in") << true << 0 << QJsonObject();
    QTest::newRow("silent login, logged out") << false << 1 << silent;
    QTest::newRow("silent login, logged in") << true << 1 << QJsonObject();
    QTest::newRow("logout, logged in") << true << 2 << logout;
    QTest::newRow("logout, logged out") << false << 2 << QJsonObject();
}

void TestAccountActions::requests()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, action);
    QFETCH(QJsonObject, request);
    QVERIFY(useAccount(account("r", 1, loggedIn)));
    const int before = accountRequests().size();
    const std::function<void()> actions[] = {loginAccount, silentAutoLogin, logoutAccount};
    actions[action]();
    const QList<QJsonObject> sent = requestsSince(before);
    QCOMPARE(sent.size(), request.isEmpty() ? 0 : 1);
    if (request.isEmpty())
        return;
    QCOMPARE(withoutConfirmId(sent.first()), request);
    if (request.value("map").toObject().contains("src"))
        QVERIFY(!sent.first().value("map").toObject().value("confirmId").toString().isEmpty());
}

void TestAccountActions::freshConfirmIds()
{
    QStringList ids;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(useAccount(account("c", 1, false)));
        const int before = accountRequests().size();
        loginAccount();
        const QList<QJsonObject> sent = requestsSince(before);
        QCOMPARE(sent.size(), 1);
        ids << sent.first().value("map").toObject().value("confirmId").toString();
    }
    QVERIFY(ids[0] != ids[1]);
}

void TestAccountActions::switchAccountRequest()
{
    QVERIFY(useAccount(account("s", 1, true)));
    const int before = accountRequests().size();
    switchAccount();
    QCOMPARE(requestsSince(before),
             (QList<QJsonObject>{QJsonObject{
                 {"request", "switchAccount"},
                 {"map",
                  QJsonObject{{"source", "arcpane"}, {"targetWId", ""}, {"bShowModal", false}}}}}));
}

void TestAccountActions::cloudService_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("launched");
    QTest::newRow("domain") << "https://act.example.com" << true;
    QTest::newRow("no domain") << QString() << false;
}

// The landing page opens in the page browser, without an application name in any mode.
void TestAccountActions::cloudService()
{
    QFETCH(QString, domain);
    QFETCH(bool, launched);
    QVERIFY(installLauncherRecorder());
    QSettings(vrx::dirs::settingsFile("suite.ini"), QSettings::IniFormat)
        .setValue("product/independentMode", true);
    QSettings(vrx::dirs::settingsFile("domains.ini"), QSettings::IniFormat)
        .setValue("domains/personalact", domain);
    const QString record = recordLaunches(QTest::currentDataTag());
    const int launches = loggedLaunches().size();
    openMyCloudService();
    const QString url
        = domain + "/online-repo/cloud-landing-pages/index.html?source=arcpane&component=arcpane";
    if (launched) {
        QCOMPARE(
            recordedLaunch(record),
            (QStringList{vrx::dirs::launchExePath(), "/meridian",
                         "plugin://pageBrowser?" + QString::fromLatin1(url.toUtf8().toBase64()),
                         "/:showtofront"}));
        return;
    }
    QCOMPARE(loggedLaunches().size(), launches);
}

int main(int argc, char **argv)
{
    return runInSuite<TestAccountActions>(argc, argv);
}
#include "tst_accountactions.moc"
