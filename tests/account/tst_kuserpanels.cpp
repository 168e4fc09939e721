#include "accountactions.h"
#include "accounttestsupport.h"
#include "iaccount.h"
#include "kenterpriseuserpanel.h"
#include "klitebutton.h"
#include "klitelabel.h"
#include "klitestyle.h"
#include "kpersonaluserpanel.h"
#include "kusercircleavatarwidget.h"
#include "kusercloudspacewidget.h"
#include "kuserprivilegecard.h"
#include "membershipfixture.h"
#include "vrx/dirs.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace accounttest;

namespace {

QStringList itemTexts(QWidget *panel)
{
    QStringList texts;
    for (KLiteButton *button : panel->findChildren<KLiteButton *>())
        if (button->themeClass() == QLatin1String("KUserPanel_ItemBtn"))
            texts.append(button->text());
    return texts;
}

KLiteButton *itemButton(QWidget *panel, const QString &text)
{
    for (KLiteButton *button : panel->findChildren<KLiteButton *>())
        if (button->themeClass() == QLatin1String("KUserPanel_ItemBtn") && button->text() == text)
            return button;
    return nullptr;
}

QStringList headerTexts(QWidget *panel)
{
    QStringList texts;
    for (KLiteLabel *label :
         panel->findChildren<KLiteLabel *>(QString(), Qt::FindDirectChildrenOnly))
        texts.append(label->text());
    return texts;
}

std::unique_ptr<KLiteCard> makePanel(bool personal)
{
    if (personal)
        return std::make_unique<KPersonalUserPanel>();
    return std::make_unique<KEnterpriseUserPanel>();
}

} // namespace

// The personal and the enterprise user panels, with the account store of the test.
class TestKUserPanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void personalHeader();
    void headerKeptWithoutAccount();
    void enterpriseHeader();
    void items_data();
    void items();
    void itemRequests_data();
    void itemRequests();
    void myCloudService();
    void privilegeCardUnderSwitch_data();
    void privilegeCardUnderSwitch();
    void userCentreAsOneArgumentString();
    void userCentreWithoutLauncher();

private:
    template<class Panel> void showPanel(Panel *panel);
};

void TestKUserPanels::initTestCase()
{
    QVERIFY(membershiptest::useThemePackage(this));
    QVERIFY(installLauncherRecorder());
    setDomainUrl("personalact", "https://act.example.com");
}

void TestKUserPanels::init()
{
    setAccountSdkEnabled(true);
    QVERIFY(writeAccounts({account("me", 1, true), account("corp", 2, true)}, "me"));
    QTRY_VERIFY(currentAccount() && currentAccount()->userId() == "u-me");
}

template<class Panel> void TestKUserPanels::showPanel(Panel *panel)
{
    panel->refreshUserInfo();
    panel->move(100, 100);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
}

void TestKUserPanels::personalHeader()
{
    KPersonalUserPanel panel;
    QVERIFY(panel.isWindow());
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(panel.windowFlags() & (Qt::ToolTip | Qt::FramelessWindowHint),
             Qt::ToolTip | Qt::FramelessWindowHint);
    QCOMPARE(panel.width(), KLiteStyle::dpiScaledInt(340.0));
    showPanel(&panel);
    QCOMPARE(headerTexts(&panel), (QStringList{"Nick me", "User ID: u-me"}));
    saveScreenshot(&panel, "personal_panel");
}

void TestKUserPanels::headerKeptWithoutAccount()
{
    KPersonalUserPanel panel;
    showPanel(&panel);
    panel.hide();
    QVERIFY(writeAccounts({}, QString()));
    QTRY_VERIFY(!currentAccount());
    showPanel(&panel);
    QCOMPARE(headerTexts(&panel), (QStringList{"Nick me", "User ID: u-me"}));
}

void TestKUserPanels::enterpriseHeader()
{
    QVERIFY(writeAccounts({QJsonObject{{"id", "corp"},
                                       {"nickname", "Corp User"},
                                       {"userid", "u-corp"},
                                       {"description", "Example Works Ltd."},
                                       {"type", 2},
                                       {"loggedin", true}}},
                          "corp"));
    QTRY_VERIFY(currentAccount() && currentAccount()->userId() == "u-corp");
    KEnterpriseUserPanel panel;
    showPanel(&panel);
    QCOMPARE(headerTexts(&panel), (QStringList{"Corp User", "Example Works Ltd."}));
    saveScreenshot(&panel, "enterprise_panel");
}

void TestKUserPanels::items_data()
{
    QTest::addColumn<bool>("personal");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("personal") << true
                              << QStringList{"My Cloud Service", "Switch Account", "Sign Out"};
    QTest::newRow("enterprise") << false << QStringList{"Switch Account", "Sign Out"};
}

void TestKUserPanels::items()
{
    QFETCH(bool, personal);
    const std::unique_ptr<KLiteCard> panel = makePanel(personal);
    QTEST(itemTexts(panel.get()), "texts");
    for (KLiteButton *button : panel->findChildren<KLiteButton *>()) {
        if (button->themeClass() != QLatin1String("KUserPanel_ItemBtn"))
            continue;
        QCOMPARE(button->size(), KLiteStyle::dpiScaledSize(260, 36));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button->alignment(), Qt::Alignment(Qt::AlignLeft));
    }
}

void TestKUserPanels::itemRequests_data()
{
    QTest::addColumn<bool>("personal");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("request");
    QTest::newRow("personal switch") << true << "Switch Account"
                                     << "switchAccount";
    QTest::newRow("personal sign out") << true << "Sign Out"
                                       << "logout";
    QTest::newRow("enterprise switch") << false << "Switch Account"
                                       << "switchAccount";
    QTest::newRow("enterprise sign out") << false << "Sign Out"
                                         << "logout";
}

void TestKUserPanels::itemRequests()
{
    QFETCH(bool, personal);
    QFETCH(QString, item);
    const std::unique_ptr<KLiteCard> panel = makePanel(personal);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const int before = accountRequests().size();
    QTest::mouseClick(itemButton(panel.get(), item), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    const QList<QJsonObject> requests = accountRequests().mid(before);
    QCOMPARE(requests.size(), 1);
    QTEST(requests[0]["request"].toString(), "request");
    if (item == QLatin1String("Switch Account"))
        QCOMPARE(requests[0]["map"].toObject(),
                 (QJsonObject{{"source", "arcpane"}, {"targetWId", ""}, {"bShowModal", false}}));
    else
        QCOMPARE(requests[0]["map"].toObject()["bizSrcDetail"].toString(),
                 QStringLiteral("arcpane_logout"));
}

void TestKUserPanels::myCloudService()
{
    KPersonalUserPanel panel;
    showPanel(&panel);
    const QString record = recordLaunches("my-cloud-service");
    QTest::mouseClick(itemButton(&panel, "My Cloud Service"), Qt::LeftButton);
    QVERIFY(!panel.isVisible());
    const QByteArray url = "https://act.example.com/online-repo/cloud-landing-pages/"
                           "index.html?source=arcpane&component=arcpane";
    QCOMPARE(recordedLaunch(record),
             (QStringList{vrx::dirs::launchExePath(), "/meridian",
                          "plugin://pageBrowser?" + QString::fromLatin1(url.toBase64()),
                          "/:showtofront"}));
}

void TestKUserPanels::privilegeCardUnderSwitch_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("switch on") << true;
    QTest::newRow("switch off") << false;
}

void TestKUserPanels::privilegeCardUnderSwitch()
{
    QFETCH(bool, on);
    setRemoteValue("ArcPaneMode", "showCorvelBanner", on);
    KPersonalUserPanel panel;
    auto *card = panel.findChild<KUserPrivilegeCard *>();
    QCOMPARE(card != nullptr, on);
    if (card)
        QVERIFY(card->isHidden());
    QVERIFY(panel.findChild<KUserCloudSpaceWidget *>());
    // Without the card the item reaches the avatar alone.
    panel.updatePrivilegeInfo(QJsonObject{{"mk_key", "m1"}});
    setRemoteValue("ArcPaneMode", "showCorvelBanner", false);
}

void TestKUserPanels::userCentreAsOneArgumentString()
{
    const QString compact = vrx::dirs::compactLaunchExePath();
    QFile::remove(compact);
    QVERIFY(QFile::copy(vrx::dirs::launchExePath(), compact));
    KEnterpriseUserPanel panel;
    showPanel(&panel);
    const QString record = recordLaunches("user-centre");
    QTest::mouseClick(panel.findChild<KUserCircleAvatarWidget *>(), Qt::LeftButton);
    QCOMPARE(recordedLaunch(record),
             (QStringList{compact, "/meridian", "plugin://pageUserCenter?method=redirectUrl",
                          "/:showtofront"}));
    QVERIFY(!panel.isVisible());
    QFile::remove(compact);
}

void TestKUserPanels::userCentreWithoutLauncher()
{
    const QString compact = vrx::dirs::compactLaunchExePath();
    QVERIFY(!QFileInfo::exists(compact));
    KEnterpriseUserPanel panel;
    showPanel(&panel);
    const QString record = recordLaunches("no-user-centre");
    auto *avatar = panel.findChild<KUserCircleAvatarWidget *>();
    QTest::mouseClick(avatar, Qt::LeftButton);
    QVERIFY(panel.isVisible());
    // The next launch, with the launcher in place, shows that this one did not happen.
    QVERIFY(QFile::copy(vrx::dirs::launchExePath(), compact));
    const QString next = recordLaunches("user-centre-after");
    QTest::mouseClick(avatar, Qt::LeftButton);
    QVERIFY(!recordedLaunch(next).isEmpty());
    QVERIFY(!QFileInfo::exists(record));
    QFile::remove(compact);
}

int main(int argc, char **argv)
{
    return runInSuite<TestKUserPanels>(argc, argv);
}

#include "tst_kuserpanels.moc"
