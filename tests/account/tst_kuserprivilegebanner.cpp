#include "accounttestsupport.h"
#include "klitelabel.h"
#include "kprivilegeresource.h"
#include "ktoasttextlable.h"
#include "kuserprivilegebanner.h"
#include "kuserprivilegebutton.h"
#include "kuserprivilegetoast.h"
#include "membershipfixture.h"

#include <QCursor>
#include <QJsonArray>
#include <QtTest>

using namespace membershiptest;

namespace {

const char *const position = "FGWYOEZBZF4247";

QJsonObject payParams()
{
    return {{"csource", "vip_bubble"},
            {"payconfig", "pc1"},
            {"position", "P7"},
            {"component", "bubble"},
            {"sku_key", ""}};
}

} // namespace

// The membership badge under Xvfb with real pointer moves: its items, given directly and
// through the service, its hover bubble, clicks and reports.
class TestKUserPrivilegeBanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void items_data();
    void items();
    void itemThroughService();
    void showReports();
    void bubblePops();
    void restTooShort();
    void movingBetween();
    void buttonClick();
    void bubbleClick();
    void destroyedWithTimers();

private:
    // A membership item: a button that opens a web page and a bubble that opens the pay panel.
    QJsonObject completeItem(const QString &mkKey = "mk-badge");
    static QJsonObject withCard(QJsonObject item, const QString &key, const QJsonValue &value);
    void showBadge();
    // The badge with the complete item, its pictures in.
    void showConfiguredBadge();
    void pointAtButton();

    MaterialServer materials;
    QScopedPointer<QWidget> window;
    KUserPrivilegeBanner *badge = nullptr;
    KUserPrivilegeButton *button = nullptr;
    KUserPrivilegeToast *toast = nullptr;
};

QJsonObject TestKUserPrivilegeBanner::completeItem(const QString &mkKey)
{
    const QJsonObject pictures{
        {"syn_button_light_click", materials.picture(QSize(64, 24), Qt::red)},
        {"syn_button_light_hover", materials.picture(QSize(64, 24), Qt::green)},
        {"syn_button_light_normal", materials.picture(QSize(64, 24), Qt::blue)}};
    const QJsonObject button{{"mode", "goto_h5"},
                             {"url", "https://example.com/member"},
                             {"sub_material_button", pictures}};
    const QJsonObject textLink{{"mode", "goto_pay"},
                               {"pay_params", payParams()},
                               {"normalText", "Get VIP*now"},
                               {"color", "rgba(255,0,0,1)"}};
    return {{"mk_key", mkKey},
            {"mian_card", QJsonObject{{"syn_main_button", button}, {"text_link", textLink}}}};
}

QJsonObject TestKUserPrivilegeBanner::withCard(QJsonObject item, const QString &key,
                                               const QJsonValue &value)
{
    QJsonObject card = item.value("mian_card").toObject();
    if (value.isUndefined())
        card.remove(key);
    else
        card.insert(key, value);
    item.insert("mian_card", card);
    return item;
}

void TestKUserPrivilegeBanner::showBadge()
{
    window.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
    window->setFixedSize(300, 80);
    window->move(1000, 300);
    badge = new KUserPrivilegeBanner(window.data());
    badge->move(200, 20);
    badge->hide();
    button = badge->findChild<KUserPrivilegeButton *>();
    toast = badge->findChild<KUserPrivilegeToast *>();
    QCursor::setPos(1500, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
}

void TestKUserPrivilegeBanner::showConfiguredBadge()
{
    showBadge();
    badge->applyCorvelItem(completeItem());
    QTRY_VERIFY(!button->icon().isNull());
    badge->adjustSize();
    QVERIFY(badge->isVisible());
    QVERIFY(toast->hasContent());
}

void TestKUserPrivilegeBanner::pointAtButton()
{
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    QTRY_VERIFY(button->underMouse());
}

void TestKUserPrivilegeBanner::initTestCase()
{
    QVERIFY(materials.start());
    QVERIFY(useThemePackage(this));
    QVERIFY(accounttest::installLauncherRecorder());
}

void TestKUserPrivilegeBanner::cleanup()
{
    window.reset();
}

void TestKUserPrivilegeBanner::items_data()
{
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("kept"); // the button and the bubble keep the earlier item
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<bool>("bubbleContent");
    QJsonObject noKey = completeItem();
    noKey.remove("mk_key");
    QJsonObject emptyKey = completeItem("");
    QJsonObject innerKey = withCard(noKey, "mk_key", "mk-inner");
    QJsonObject noPictures = withCard(completeItem(), "syn_main_button",
                                      QJsonObject{{"mode", "goto_h5"}, {"url", "https://e"}});
    QJsonObject textLink = completeItem().value("mian_card")["text_link"].toObject();
    textLink.remove("color");
    QTest::newRow("complete") << completeItem() << true << false << true << true;
    QTest::newRow("empty mian_card")
        << QJsonObject{{"mk_key", "mk-badge"}, {"mian_card", QJsonObject()}} << false << true
        << true << true;
    QTest::newRow("mian_card not an object")
        << QJsonObject{{"mk_key", "mk-badge"}, {"mian_card", "x"}} << false << true << true << true;
    QTest::newRow("no mk_key") << noKey << false << true << true << true;
    QTest::newRow("empty mk_key") << emptyKey << false << true << true << true;
    QTest::newRow("mk_key only inside mian_card") << innerKey << false << true << true << true;
    QTest::newRow("no sub_material_button") << noPictures << true << false << false << true;
    QTest::newRow("normalText without color")
        << withCard(completeItem(), "text_link", textLink) << true << false << true << false;
}

void TestKUserPrivilegeBanner::items()
{
    QFETCH(QJsonObject, item);
    QFETCH(bool, shown);
    QFETCH(bool, kept);
    QFETCH(bool, buttonShown);
    QFETCH(bool, bubbleContent);
    showConfiguredBadge();
    badge->applyCorvelItem(item);
    QCOMPARE(badge->isVisible(), shown);
    if (kept) {
        QVERIFY(!button->isHidden());
        QVERIFY(!button->icon().isNull());
        QVERIFY(toast->hasContent());
        return;
    }
    QCOMPARE(toast->hasContent(), bubbleContent);
    if (buttonShown)
        QTRY_VERIFY(button->isVisible() && !button->icon().isNull());
    else
        QVERIFY(button->isHidden());
}

// As the user-status area hands it over: the first item of the service's answer.
void TestKUserPrivilegeBanner::itemThroughService()
{
    showBadge();
    QVERIFY(accounttest::writeCorvelConfig(position, QJsonArray{completeItem("mk-service")}));
    QVERIFY(KPrivilegeResource::getCorvelConfigAsync(
        position, "arcpane", badge,
        [this](CorvelStatus status, const QList<QJsonObject> &items) {
            if (status == CorvelSuccess && !items.isEmpty())
                badge->applyCorvelItem(items.first());
        },
        false, 500, {}, true));
    QTRY_VERIFY(!button->icon().isNull());
    QVERIFY(badge->isVisible());
    QVERIFY(toast->hasContent());
    QTRY_VERIFY(!reports("show").isEmpty());
    QCOMPARE(reports("show").last().value("params").toObject(),
             reportParams("mk-service", "avatar"));
}

// Every show of the badge reports, also when its window is shown again.
void TestKUserPrivilegeBanner::showReports()
{
    showBadge();
    const int before = reports("show").size();
    badge->applyCorvelItem(completeItem("mk-shows"));
    QCOMPARE(reports("show").size(), before + 1);
    const QJsonObject report = reports("show").last();
    QCOMPARE(report.value("position").toString(), QString(position));
    QCOMPARE(report.value("params").toObject(), reportParams("mk-shows", "avatar"));
    window->hide();
    window->show();
    QCOMPARE(reports("show").size(), before + 2);
    badge->applyCorvelItem(completeItem("mk-shows"));
    QCOMPARE(reports("show").size(), before + 3);
}

// The bubble pops after the rest on the button, under it, its right edge at the badge's.
void TestKUserPrivilegeBanner::bubblePops()
{
    showConfiguredBadge();
    pointAtButton();
    QTRY_VERIFY(toast->isVisible());
    QPoint anchor = badge->mapToGlobal(button->geometry().center());
    QCOMPARE(toast->geometry().top(), anchor.y() + 16);
    QCOMPARE(toast->geometry().right() + 1, anchor.x() + badge->width() / 2);
    saveScreenshot({window.data(), toast}, "membership_badge_bubble");
}

void TestKUserPrivilegeBanner::restTooShort()
{
    showConfiguredBadge();
    pointAtButton();
    QCursor::setPos(window->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(!button->underMouse());
    QTest::qWait(400);
    QVERIFY(!toast->isVisible());
}

// From the button into the bubble and back keeps it; leaving both hides it.
void TestKUserPrivilegeBanner::movingBetween()
{
    showConfiguredBadge();
    pointAtButton();
    QTRY_VERIFY(toast->isVisible());
    QCursor::setPos(toast->geometry().center());
    QTRY_VERIFY(toast->underMouse());
    QTest::qWait(200);
    QVERIFY(toast->isVisible());
    pointAtButton();
    QTest::qWait(200);
    QVERIFY(toast->isVisible());
    QCursor::setPos(window->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(!toast->isVisible());
}

// The button's action, then its report, then the bubble closes.
void TestKUserPrivilegeBanner::buttonClick()
{
    showConfiguredBadge();
    pointAtButton();
    QTRY_VERIFY(toast->isVisible());
    const QString record = accounttest::recordLaunches("badge");
    const int before = reports("click").size();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(!toast->isVisible());
    QCOMPARE(reports("click").size(), before + 1);
    const QJsonObject report = reports("click").last();
    QCOMPARE(report.value("element").toString(), QString("avatar_main_button"));
    QCOMPARE(report.value("params").toObject(), reportParams("mk-badge", "avatar"));
    const QStringList argv = accounttest::recordedLaunch(record);
    QVERIFY(argv.contains("plugin://pageBrowser?"
                          + QByteArray("https://example.com/member").toBase64()));
}

// The bubble's report goes out before its action; the release closes it.
void TestKUserPrivilegeBanner::bubbleClick()
{
    showConfiguredBadge();
    pointAtButton();
    QTRY_VERIFY(toast->isVisible());
    const int before = reports("click").size();
    const int upgrades = upgradeRequests();
    bool reportedFirst = false;
    connect(toast, &KUserPrivilegeToast::clicked, this, [&] {
        reportedFirst = reports("click").size() == before + 1 && upgradeRequests() == upgrades;
    });
    QWidget *text = toast->findChild<KToastTextLable *>()->plainPartLabel();
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    QVERIFY(reportedFirst);
    QCOMPARE(reports("click").last().value("element").toString(), QString("avatar_hover_button"));
    QCOMPARE(upgradeRequests(), upgrades + 1);
    const QJsonObject request = accounttest::accountRequests().last();
    QCOMPARE(request.value("map").toObject().value("csource").toString(),
             QString("vip_bubble&position=P7&component=bubble&payconfig=pc1&biz_content=")
                 + QJsonDocument(QJsonObject{{"mk_key", "mk-badge"}})
                       .toJson(QJsonDocument::Compact)
                       .toBase64());
    QVERIFY(!toast->isVisible());
}

// A badge gone before its timers fire is left alone.
void TestKUserPrivilegeBanner::destroyedWithTimers()
{
    showConfiguredBadge();
    pointAtButton();
    QCursor::setPos(window->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(!button->underMouse());
    window.reset();
    QTest::qWait(400);
}

int main(int argc, char **argv)
{
    return accounttest::runInSuite<TestKUserPrivilegeBanner>(argc, argv);
}

#include "tst_kuserprivilegebanner.moc"
