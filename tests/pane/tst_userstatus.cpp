/*
 * Opens a pane, changes the account underneath it and checks what the avatar, badge, login label
 * and user panels in the tool bar show. Before each test init restores the same accounts and
 * membership configuration, openPane builds the pane and waits until its account area has settled,
 * and cleanup deletes it. membershipItem writes configuration whose picture addresses lead to a
 * local HTTP server, which can hold answers back. The recorded requests and badge displays grow
 * over the whole run, so tests mostly compare them with a count taken just before the step under
 * test.
 */
#include "accountactions.h"
#include "accounttestsupport.h"
#include "kaccountsdkproxy.h"
#include "kcorvelcfgparser.h"
#include "kcorvelresdownloader.h"
#include "kenterpriseuserpanel.h"
#include "khttptestserver.h"
#include "klitebutton.h"
#include "kliteclickablelabel.h"
#include "klitestyle.h"
#include "kpersonaluserpanel.h"
#include "kpreviewtreeview.h"
#include "kusercircleavatarwidget.h"
#include "kuserprivilegebanner.h"
#include "kuserprivilegecard.h"
#include "kuserstatuswidget.h"
#include "panetestsupport.h"
#include "previewprotocol.h"
#include "previewwidget.h"
#include "userstatussupport.h"
#include "winwindow.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace accounttest;
using namespace userstatustest;

// The account area of the tool bar in an open pane, the account changed by the account tool.
class TestUserStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loggedOut();
    void personal();
    void leaveBeforeTheDelay();
    void clickWhileOpen();
    void enterprise();
    void oneRequestAtATime();
    void itemHandedOnce();
    void logoutWhileOpen();
    void switchWhileOpen();
    void nextUserWithoutConfiguration();
    void staleAnswer_data();
    void staleAnswer();
    void lateHaloAndBadge_data();
    void lateHaloAndBadge();
    void widthFollowsTheArea();

private:
    // Replaces the pane of an earlier call. The returned area belongs to the pane and dies with
    // it; null means that the window, the tree or the expected badge did not come in time.
    KUserStatusWidget *openPane(int width = 640);
    // The avatar's halo and badge are the server's pictures of those names.
    QJsonObject membershipItem(const QString &mkKey, const QString &halo = "halo",
                               const QString &badge = "badge") const;
    // Started once and shared by all tests. Replies set by one test stay for the next, so a test
    // that needs special pictures uses names of its own.
    KHttpTestServer server;
    QTemporaryDir dir;
    QString archive;
    // A member and not a local, so that openPane can return just the area while the pane lives on
    // until cleanup.
    QScopedPointer<PreviewWidget> pane;
};

void TestUserStatus::initTestCase()
{
    QVERIFY(server.start());
    // These are the names membershipItem turns into addresses. A picture named there but missing
    // here would have no reply set for it.
    const char *pictures[] = {"halo",     "badge", "click",    "hover",    "normal",   "card",
                              "identity", "vip",   "ad_click", "ad_hover", "ad_normal"};
    for (const char *name : pictures)
        server.setReply(QStringLiteral("/%1.png").arg(name),
                        KHttpTestServer::ok(pictureBytes(QSize(64, 24), QColor(0xE9, 0x9D, 0))));
    archive = dir.filePath("project.zip");
    QVERIFY(panetest::writeZip(archive, {{"docs/", true}, {"docs/report.docx", false}}));
    setRemoteValue("ArcPaneMode", "showLogin", true);
    setRemoteValue("ArcPaneMode", "showCorvelBanner", true);
}

// Runs before each data row too, and restores what the previous one changed on disk. Two personal
// accounts and one enterprise account exist, with "me" as the current one; a user id is the
// account's name after "u-". The pointer is moved away because resting on the avatar would open a
// panel.
void TestUserStatus::init()
{
    QVERIFY(writeAccounts(
        {account("me", 1, true), account("other", 1, false), account("corp", 2, false)}, "me"));
    QVERIFY(loggedInAs("u-me"));
    QVERIFY(writeCorvelConfig(position, {membershipItem("mk-a")}));
    pointAway();
}

// Runs after a failed test as well. The pane has to go before init rewrites the accounts, or the
// old area would react to the changes and add requests to the next test's counts.
void TestUserStatus::cleanup()
{
    pane.reset();
}

// Builds one complete configuration item. Just the key and the halo and badge pictures vary: the
// key tells in badgeShowKeys which item was displayed, and the picture names let lateHaloAndBadge
// hold those two back. All else is the same for each item.
QJsonObject TestUserStatus::membershipItem(const QString &mkKey, const QString &halo,
                                           const QString &badge) const
{
    // Turns a picture name into an address on the test server, so "halo" becomes the server's
    // /halo.png, the path initTestCase set a reply for.
    const auto url = [this](const QString &name) {
        return server.url(QStringLiteral("/%1.png").arg(name));
    };
    const QJsonObject link{{"mode", "link"}, {"link", "https://example.com/vip"}};
    // The content of the card in the personal panel: background, identity, expiry text, privilege
    // picture and the advertising line with its button in three states.
    const QJsonObject privilegePanel{
        {"sub_material_background",
         QJsonObject{{"identity_name_background", QJsonObject{{"background1", url("card")}}}}},
        {"identity_name",
         QJsonObject{{"identity_name_mode", link},
                     {"sub_material_user_identity_type",
                      QJsonObject{{"user_identity_type",
                                   QJsonObject{{"user_identify_type1", url("identity")}}}}}}},
        {"expire", "Member until 2027-12-31"},
        {"expire_color", "rgba(13,13,13,0.6)"},
        {"vip_privilege",
         QJsonObject{
             {"vip_privilege_url",
              QJsonObject{{"vip_privilege_mode", "link"}, {"link", "https://example.com/vip"}}},
             {"sub_material_privilege_pic",
              QJsonObject{{"vip_privilege_pic", QJsonObject{{"vip_privilege_pic", url("vip")}}}}}}},
        {"ad_text_url",
         QJsonObject{{"ad_text_url_mode", "link"}, {"link", "https://example.com/ad"}}},
        {"ad_text", "More space for your files"},
        {"ad_text_color", "rgba(13,13,13,0.9)"},
        {"ad_button",
         QJsonObject{
             {"ad_button_url",
              QJsonObject{{"ad_button_url_mode", "link"}, {"link", "https://example.com/ad"}}},
             {"sub_material_ad_button_pic",
              QJsonObject{{"ad_button",
                           QJsonObject{{"ad_button_pic_click", url("ad_click")},
                                       {"ad_button_pic_hover", url("ad_hover")},
                                       {"ad_button_pic_normal", url("ad_normal")}}}}}}},
    };
    // What the tool bar and the head of the panel need: the avatar's halo and badge, the main
    // button's pictures and the text link. The card's content hangs below it as identity_panel.
    const QJsonObject mainCard{
        {"sub_material_head_circle", QJsonObject{{"syn_head_circle", url(halo)}}},
        {"badge",
         QJsonObject{{"sub_material_icon", QJsonObject{{"syn_icon_light_normal", url(badge)}}}}},
        {"syn_main_button",
         QJsonObject{{"mode", "goto_h5"},
                     {"url", "https://example.com/vip"},
                     {"sub_material_button",
                      QJsonObject{{"syn_button_light_click", url("click")},
                                  {"syn_button_light_hover", url("hover")},
                                  {"syn_button_light_normal", url("normal")}}}}},
        {"text_link", QJsonObject{{"normalText", "Upgrade *now"}, {"color", "rgba(13,13,13,0.9)"}}},
        {"identity_panel", QJsonObject{{"privilegepanel", privilegePanel}}},
    };
    return {{"mk_key", mkKey}, {"mian_card", mainCard}};
}

// A pane whose account area has settled: a personal account's membership badge is in.
KUserStatusWidget *TestUserStatus::openPane(int width)
{
    // Resetting deletes the previous pane before the new one is shown, though after the new one
    // has been constructed.
    pane.reset(new PreviewWidget(archive, 0));
    pane->setGeometry(100, 100, width, 420);
    pane->show();
    if (!QTest::qWaitForWindowExposed(pane.data())
        || !QTest::qWaitFor([this] { return pane->findChild<KPreviewTreeView *>(); }, 20000))
        return nullptr;
    auto *area = pane->findChild<KUserStatusWidget *>();
    // The wait applies to a personal account that is logged in. For an enterprise account or a
    // logged-out user no badge is expected, and waiting for one would run into the timeout and
    // return null.
    if (area && isPersonalAccount() && isAccountLoggedIn() && !QTest::qWaitFor([area] {
            return area->findChild<KUserPrivilegeBanner *>()->isVisible();
        }))
        return nullptr;
    return area;
}

void TestUserStatus::loggedOut()
{
    QVERIFY(writeAccounts({}, QString()));
    QVERIFY(loggedInAs(QString()));
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *label = area->findChild<KLiteClickableLabel *>();
    QTRY_VERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Login Now"));
    QVERIFY(!area->findChild<KUserPrivilegeBanner *>()->isVisible());
    // An absolute count, unlike in the other tests. It holds because this is the first test
    // function and the runs follow the order of declaration; a test placed before it that loads a
    // configuration would break it.
    QCOMPARE(configRequests(), 0);
    panetest::saveScreenshot(pane.data(), "toolbar_logged_out");

    auto *avatar = area->findChild<KUserCircleAvatarWidget *>();
    pointAt(avatar);
    // Makes sure that the pointer has really arrived. Otherwise the missing panel below could
    // simply mean that the hovering had not begun.
    QTRY_VERIFY(avatar->underMouse());
    // Well past the show delay.
    QTest::qWait(700);
    QVERIFY(!anyPanelVisible());
    pointAway();

    // The avatar and the label both ask for the login, so two clicks must give two requests. They
    // are counted right after the clicks, with no waiting.
    const int before = accountRequests().size();
    QTest::mouseClick(avatar, Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    const QList<QJsonObject> requests = accountRequests().mid(before);
    QCOMPARE(requests.size(), 2);
    for (const QJsonObject &request : requests) {
        QCOMPARE(request["request"].toString(), QStringLiteral("login"));
        const QJsonObject map = request["map"].toObject();
        // Compared as a JSON value because toBool would also give false for a key that is not
        // there; a missing bShowModal is undefined and fails here.
        QCOMPARE(map["bShowModal"], QJsonValue(false));
        QCOMPARE(map["bizSrcDetail"].toString(), QStringLiteral("arcpane_login"));
    }
    QVERIFY(!anyPanelVisible());
}

void TestUserStatus::personal()
{
    const int requestsBefore = configRequests();
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    QTRY_VERIFY(badge->isVisible());
    QVERIFY(!area->findChild<KLiteClickableLabel *>()->isVisible());
    // Opening a pane must ask for the configuration exactly once, however many account
    // notifications arrive in the meantime.
    QCOMPARE(configRequests(), requestsBefore + 1);
    QTest::qWait(200);
    panetest::saveScreenshot(pane.data(), "toolbar_logged_in");

    // Resting on the avatar opens the panel; moving into it keeps it open.
    auto *avatar = area->findChild<KUserCircleAvatarWidget *>();
    pointAt(avatar);
    auto *panel = panelWindow<KPersonalUserPanel>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    // The panel's window is larger than its visible frame by the shadow around it, so the margins
    // are taken off before the frame is compared with the area.
    const QMargins margins = panel->shadowMargins();
    const QPoint corner = area->mapToGlobal(area->rect().bottomRight());
    // QRect::right() is the last column inside, hence the + 1. A window at x 300 with width 200
    // and a right margin of 10 gives 499 + 1 - 10 = 490, which must be the screen column of the
    // area's bottom right pixel.
    QCOMPARE(panel->geometry().right() + 1 - margins.right(), corner.x());
    // The visible frame starts a scaled gap of 4 below the area's last row. The cast is around the
    // whole sum, so the fraction is cut off once, after adding.
    QCOMPARE(panel->geometry().top() + margins.top(), int(KLiteStyle::dpiScaled(4.0) + corner.y()));
    QTRY_VERIFY(panel->findChild<KUserPrivilegeCard *>()->isVisible());
    // The second label that is a direct child of the panel. Labels inside the card are not
    // counted, so the index does not depend on the card's content.
    QCOMPARE(
        panel->findChildren<KLiteLabel *>(QString(), Qt::FindDirectChildrenOnly).value(1)->text(),
        QStringLiteral("User ID: u-me"));
    QTest::qWait(300);
    panetest::saveScreenshot(panel, "personal_panel_open");

    // On its way the pointer leaves the avatar, which starts the hiding. Being over the panel has
    // to stop it, and the long wait below would show if it did not.
    pointAt(panel);
    QTRY_VERIFY(panel->underMouse());
    // Several hide delays pass with the mouse in the panel.
    QTest::qWait(1000);
    QVERIFY(panel->isVisible());
    pointAway();
    QTRY_VERIFY(!panel->isVisible());
}

void TestUserStatus::leaveBeforeTheDelay()
{
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *avatar = area->findChild<KUserCircleAvatarWidget *>();
    pointAt(avatar);
    // Both waits are needed: the first shows that the hovering began, the second that it ended.
    // Without them the test would pass even if the avatar had not noticed the pointer at all.
    QTRY_VERIFY(avatar->underMouse());
    pointAway();
    QTRY_VERIFY(!avatar->underMouse());
    // The same time loggedOut uses as well past the show delay. A delay still running after the
    // pointer left would have opened the panel by now.
    QTest::qWait(700);
    QVERIFY(!anyPanelVisible());
}

void TestUserStatus::clickWhileOpen()
{
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *avatar = area->findChild<KUserCircleAvatarWidget *>();
    QTest::mouseClick(avatar, Qt::LeftButton);
    auto *panel = panelWindow<KPersonalUserPanel>();
    QTRY_VERIFY(panel->isVisible());
    const QRect geometry = panel->geometry();
    // The first label directly in the panel carries the user's name. It is read before the account
    // is renamed, as the value a second click must leave alone.
    const QString name
        = panel->findChildren<KLiteLabel *>(QString(), Qt::FindDirectChildrenOnly).value(0)->text();
    // Changes the stored nickname while the panel is open, so a refresh on the second click would
    // show up as a different name. The position is compared as well, since opening anew would
    // place the panel again.
    QVERIFY(runAccountTool({"set", "me", "nickname=Renamed"}));
    QTest::mouseClick(avatar, Qt::LeftButton);
    QCOMPARE(panel->geometry(), geometry);
    // No new refresh while open.
    QCOMPARE(
        panel->findChildren<KLiteLabel *>(QString(), Qt::FindDirectChildrenOnly).value(0)->text(),
        name);
    panel->hide();
}

void TestUserStatus::enterprise()
{
    // The switch comes before the pane is opened and before the count is taken, so the test covers
    // a pane that has known nothing but the enterprise account.
    QVERIFY(runAccountTool({"switch", "corp"}));
    QVERIFY(loggedInAs("u-corp"));
    const int before = configRequests();
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    // An absent badge can't be waited for, so the area gets a fixed time to show one by mistake
    // before the checks that there is none and that no configuration was asked for.
    QTest::qWait(200);
    QVERIFY(!badge->isVisible());
    QCOMPARE(configRequests(), before);
    panetest::saveScreenshot(pane.data(), "toolbar_enterprise");
    pointAt(area->findChild<KUserCircleAvatarWidget *>());
    auto *panel = panelWindow<KEnterpriseUserPanel>();
    QTRY_VERIFY(panel->isVisible());
    // Both panels exist whatever the account type; which one opens depends on the current account.
    QVERIFY(!panelWindow<KPersonalUserPanel>()->isVisible());
    QTest::qWait(300);
    panetest::saveScreenshot(panel, "enterprise_panel_open");
    pointAway();
    QTRY_VERIFY(!panel->isVisible());
}

void TestUserStatus::oneRequestAtATime()
{
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    QTRY_VERIFY(area->findChild<KUserPrivilegeBanner *>()->isVisible());
    // Taken once the badge is visible, when the first answer has been handled and no request is
    // under way. Otherwise the first signal below would not lead to a new request.
    const int before = configRequests();
    const int shown = badgeShowKeys().size();
    // The three signals follow each other without a return to the event loop, so no answer can
    // come in between. The first one starts a request and the other two must not add any: from 5
    // requests to 6, not to 8.
    emit accountSdk()->privilegeInfoChanged();
    emit accountSdk()->accountInfoReady();
    emit accountSdk()->privilegeInfoChanged();
    QCOMPARE(configRequests(), before + 1);
    // Once the answer is in, the next notification asks again.
    QTRY_COMPARE(badgeShowKeys().size(), shown + 1);
    emit accountSdk()->privilegeInfoChanged();
    QCOMPARE(configRequests(), before + 2);
}

void TestUserStatus::itemHandedOnce()
{
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    QTRY_VERIFY(area->findChild<KUserPrivilegeBanner *>()->isVisible());
    auto *avatar = area->findChild<KUserCircleAvatarWidget *>();
    auto *panel = panelWindow<KPersonalUserPanel>();
    auto *card = panel->findChild<KUserPrivilegeCard *>();
    // This first opening hands the item to the panel, which shows the card. Later openings with
    // the same item must leave the card as it is.
    QTest::mouseClick(avatar, Qt::LeftButton);
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(card->isVisible());
    panel->hide();
    // Handing the item again would show the card again.
    card->hide();
    // A child hidden by an explicit call stays hidden when its parent is shown, so the card can
    // reappear only if the item is handed over again.
    QTest::mouseClick(avatar, Qt::LeftButton);
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(!card->isVisible());
    panel->hide();
}

void TestUserStatus::logoutWhileOpen()
{
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    auto *label = area->findChild<KLiteClickableLabel *>();
    QTRY_VERIFY(badge->isVisible());
    // Created after the badge is in, so it counts just the width changes that follow the logout.
    // More than one is fine, as label and badge may change separately.
    QSignalSpy width(area, &KUserStatusWidget::updateUserStatusWidth);
    QVERIFY(runAccountTool({"logout"}));
    QTRY_VERIFY(label->isVisible());
    QVERIFY(!badge->isVisible());
    QVERIFY(width.count() >= 1);
    // Once logged out, a click on the avatar asks for a login, as loggedOut checks, and must not
    // open the panel of the user who left.
    QTest::mouseClick(area->findChild<KUserCircleAvatarWidget *>(), Qt::LeftButton);
    QVERIFY(!anyPanelVisible());
}

void TestUserStatus::switchWhileOpen()
{
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    QTRY_VERIFY(badge->isVisible());
    QVERIFY(runAccountTool({"switch", "corp"}));
    QVERIFY(loggedInAs("u-corp"));
    // The badge goes when the account change reaches the area, so this also makes sure that the
    // click below meets the new account and opens the enterprise panel.
    QTRY_VERIFY(!badge->isVisible());
    QTest::mouseClick(area->findChild<KUserCircleAvatarWidget *>(), Qt::LeftButton);
    auto *panel = panelWindow<KEnterpriseUserPanel>();
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(
        panel->findChildren<KLiteLabel *>(QString(), Qt::FindDirectChildrenOnly).value(0)->text(),
        QStringLiteral("Nick corp"));
    panel->hide();
}

// The next user's own configuration does not come: nothing of the previous user's stays.
void TestUserStatus::nextUserWithoutConfiguration()
{
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    auto *avatar = area->findChild<KUserCircleAvatarWidget *>();
    auto *panel = panelWindow<KPersonalUserPanel>();
    // The panel is opened once so that it really holds the first user's item and shows the card.
    // If it were still empty, the last check would prove nothing.
    QTest::mouseClick(avatar, Qt::LeftButton);
    QTRY_VERIFY(panel->findChild<KUserPrivilegeCard *>()->isVisible());
    panel->hide();
    // Written before the switch, because the switch makes the area ask again and the first user's
    // item would otherwise still be there to be read.
    QVERIFY(writeCorvelConfig(position, {}, 1));
    QVERIFY(runAccountTool({"switch", "other"}));
    QVERIFY(loggedInAs("u-other"));
    QTRY_VERIFY(!badge->isVisible());
    QTest::mouseClick(avatar, Qt::LeftButton);
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(!panel->findChild<KUserPrivilegeCard *>()->isVisible());
    panel->hide();
}

// The last column lists the badge displays expected after the change. It is empty where the new
// state has no badge; for another user it holds just mk-b, the item written during the delay.
void TestUserStatus::staleAnswer_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QStringList>("keysAfter");
    QTest::newRow("logged out") << QStringList{"logout"} << QString() << QStringList();
    QTest::newRow("enterprise") << QStringList{"switch", "corp"} << "u-corp" << QStringList();
    QTest::newRow("another user") << QStringList{"switch", "other"} << "u-other"
                                  << QStringList{"mk-b"};
}

// An answer that arrives after the account changed is not applied to the new account.
void TestUserStatus::staleAnswer()
{
    QFETCH(QStringList, change);
    QFETCH(QString, userId);
    QFETCH(QStringList, keysAfter);
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    QTRY_VERIFY(badge->isVisible());
    AnswerDelay delay;
    // Runs while the answer to the request below is on its way to the area. The configuration is
    // replaced first, so that a request the new user causes finds mk-b, and the function returns
    // only when the new account is in effect.
    delay.change = [&] {
        QVERIFY(writeCorvelConfig(position, {membershipItem("mk-b")}));
        QVERIFY(runAccountTool(change));
        QVERIFY(loggedInAs(userId));
    };
    // Installed after the first badge is visible, so that the answer belonging to the opening of
    // the pane is not the one caught. The filter ends with the local object.
    area->installEventFilter(&delay);
    const int shown = badgeShowKeys().size();
    emit accountSdk()->privilegeInfoChanged();
    // The function object is empty once the change has been made, which tells that the answer was
    // caught.
    QTRY_VERIFY(!delay.change);
    // The next user's own answer shows once it came; nothing else follows it.
    QTRY_COMPARE(badgeShowKeys().mid(shown), keysAfter);
    // For the rows with an empty list the comparison above succeeds at once, before a wrong
    // display could happen. The wait and the second comparison catch one that comes late, and a
    // stale display next to mk-b as well.
    QTest::qWait(300);
    QCOMPARE(badgeShowKeys().mid(shown), keysAfter);
    // True for "u-other" alone: the empty id means logged out, and the enterprise account has no
    // badge.
    QCOMPARE(badge->isVisible(), !userId.isEmpty() && userId != "u-corp");
}

// The first row changes nothing and expects the pictures to appear. It shows that the red pixels
// can be found at all, without which the other rows would mean little.
void TestUserStatus::lateHaloAndBadge_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("shown");
    QTest::newRow("same user") << QStringList() << "u-me" << true;
    QTest::newRow("logged out") << QStringList{"logout"} << QString() << false;
    QTest::newRow("enterprise") << QStringList{"switch", "corp"} << "u-corp" << false;
    QTest::newRow("another user") << QStringList{"switch", "other"} << "u-other" << false;
}

// The avatar's pictures still on their way when the account changes are not shown afterwards.
void TestUserStatus::lateHaloAndBadge()
{
    QFETCH(QStringList, change);
    QFETCH(QString, userId);
    QFETCH(bool, shown);
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    auto *avatar = area->findChild<KUserCircleAvatarWidget *>();
    // Gives each data row its own file names, late1-halo.png, then late2-halo.png and so on.
    // Downloaded pictures stay in the resource folder, so with a repeated name the check for the
    // files would succeed before the new download.
    static int round = 0;
    const QString name = QStringLiteral("late%1").arg(++round);
    const QColor red(Qt::red);
    KHttpTestServer::Reply late = KHttpTestServer::ok(pictureBytes(QSize(48, 48), red));
    // The server accepts the request but keeps the reply back until release(), which leaves time
    // to change the account in between.
    late.hold = true;
    for (const char *part : {"halo", "badge"})
        server.setReply(QStringLiteral("/%1-%2.png").arg(name, part), late);
    QVERIFY(
        writeCorvelConfig(position, {membershipItem("mk-late", name + "-halo", name + "-badge")}));
    const int held = server.heldCount();
    emit accountSdk()->privilegeInfoChanged();
    // Both requests, for the halo and for the badge, must be waiting at the server before the
    // account changes; otherwise the download might begin after the change and the test would miss
    // its case.
    QTRY_COMPARE(server.heldCount(), held + 2);

    // The next user has no configuration of their own.
    QVERIFY(writeCorvelConfig(position, {}, 1));
    if (!change.isEmpty()) {
        QVERIFY(runAccountTool(change));
        QVERIFY(loggedInAs(userId));
    }
    // Shows that the area has taken in the change before the pictures are let go. With the same
    // user the badge stays.
    QTRY_COMPARE(badge->isVisible(), change.isEmpty());
    server.release();
    const QString folder = KCorvelCfgParser::resourceDir(position) + QLatin1Char('/');
    // The files in the folder show that the held downloads were completed, not that the area has
    // been told, which is why another batch follows.
    QTRY_VERIFY(QFileInfo::exists(folder + name + "-halo.png")
                && QFileInfo::exists(folder + name + "-badge.png"));
    // A batch begun after the late pictures landed ends after theirs was handed on.
    const QString witness = QStringLiteral("/%1-witness.png").arg(name);
    server.setReply(witness, KHttpTestServer::ok(pictureBytes(QSize(8, 8), red)));
    KCorvelResDownloader downloader;
    bool witnessed = false;
    downloader.download({server.url(witness)}, folder,
                        [&](const QMap<QString, QString> &) { witnessed = true; });
    QTRY_VERIFY(witnessed);

    panetest::saveScreenshot(
        area, "toolbar_late_pictures_" + QString(QTest::currentDataTag()).replace(' ', '_'));
    // Renders the avatar into an image, so the check sees what is painted and does not depend on
    // how the pictures are stored.
    const QImage picture = avatar->grab().toImage();
    // Counts the pixels of exactly this red. Scaled or smoothed edges may differ from it, so the
    // check asks for more than none and not for a certain number.
    int redPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            redPixels += picture.pixelColor(x, y) == red;
    QCOMPARE(redPixels > 0, shown);
}

void TestUserStatus::widthFollowsTheArea()
{
    // Unlike in init, the current account exists but is not logged in. The account tool can thus
    // log the same user in and out during the test, and openPane returns without waiting for a
    // badge.
    QVERIFY(writeAccounts({account("me", 1, false)}, "me"));
    QVERIFY(loggedInAs(QString()));
    KUserStatusWidget *area = openPane();
    QVERIFY(area);
    auto *badge = area->findChild<KUserPrivilegeBanner *>();
    // Waits for the badge because the area's width depends on it, not just on the login itself. A
    // failed check in here leaves the lambda and not the test.
    const auto setLoggedIn = [&](bool in) {
        QVERIFY(runAccountTool({in ? "login" : "logout"}));
        QVERIFY(loggedInAs(in ? "u-me" : ""));
        QTRY_COMPARE(badge->isVisible(), in);
    };
    const int outHint = area->sizeHint().width();
    setLoggedIn(true);
    const int inHint = area->sizeHint().width();
    QVERIFY(inHint != outHint);
    // Which state is wider depends on the texts and the font, so the test finds out and then goes
    // from the narrower to the wider one and back.
    const bool widerWhenIn = inHint > outHint;

    // The tool bar's buttons and gaps beside the area.
    int buttons = int(KLiteStyle::dpiScaled(4.0) * 4.0) + int(KLiteStyle::dpiScaled(10.0) * 2);
    for (const char *name : {"arcpane_more_btn", "arcpane_upload_btn", "arcpane_share_btn"})
        buttons += pane->findChild<KLiteButton *>(name)->sizeHint().width();
    auto *upload = pane->findChild<KLiteButton *>("arcpane_upload_btn");
    // Exactly wide enough for the narrower area.
    setLoggedIn(!widerWhenIn);
    const int width = buttons + qMin(inHint, outHint);
    const HWND hwnd = HWND(pane->winId());
    // The message carries the height in the upper 16 bits and the width in the lower ones: 420 by
    // 500 is 420 * 65536 + 500 = 27525620. It is posted, not sent, so the new width has to be
    // waited for.
    QVERIFY(PostMessageA(hwnd, RegisterWindowMessageW(platform::resizeMessageName),
                         WPARAM(quint32(420) << 16 | quint32(width)), LPARAM(hwnd)));
    QTRY_COMPARE(pane->width(), width);
    QCOMPARE(upload->text(), QStringLiteral("Upload to Cloud"));
    // The wider area turns the buttons icon-only without a resize, the narrower back.
    setLoggedIn(widerWhenIn);
    // An empty text is the sign of the icon-only state. The pane's width has not changed since the
    // resize message, so the area's growth alone must have caused it.
    QTRY_VERIFY(upload->text().isEmpty());
    setLoggedIn(!widerWhenIn);
    QTRY_COMPARE(upload->text(), QStringLiteral("Upload to Cloud"));
}

int main(int argc, char **argv)
{
    // Removed when main returns, so it outlives the whole run. The variable is set before the run
    // starts, so that code reading it during start-up already finds the directory.
    QTemporaryDir suite;
    qputenv("ARCPANE_SUITE_DIR", suite.path().toUtf8());
    return panetest::runWithSkinnedPane<TestUserStatus>(argc, argv);
}

#include "tst_userstatus.moc"
