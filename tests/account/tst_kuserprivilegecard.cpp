/*
 * Drives a KUserPrivilegeCard with JSON configuration items and checks what it shows, what a click
 * on each element does and which reports are recorded. A test builds an item from completePanel()
 * and item(), may cut a section out with withoutPath(), creates the window with showCard() and
 * hands the item to updateCorvelCfg(). Pictures come from a test server and arrive after that call
 * returns, so the tests poll for them before they compare or click. The element pointers are valid
 * only from showCard() until cleanup() destroys the window.
 */
#include "accounttestsupport.h"
#include "corveljson.h"
#include "kcorvelcfgparser.h"
#include "klitestyle.h"
#include "kuserprivilegebutton.h"
#include "kuserprivilegecard.h"
#include "kuserprivilegelabel.h"
#include "membershipfixture.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace membershiptest;

namespace {

// The position that show and click reports must carry. Pay actions use "P9" instead, so a mix-up
// of the two would fail the comparisons.
const char *const position = "FGWYOEZBZF4247";

// The mode key is a parameter because each section names its mode field differently. The word is
// inserted as given, so a row can pair a wrong spelling with a complete paypanel object. The
// values inside are repeated as expectations in panelActions() and elementClicks() and have to
// change together with them.
QJsonObject payPanel(const QString &word, const QString &modeKey)
{
    return {{modeKey, word},
            {"paypanel",
             QJsonObject{{"csource", "card"},
                         {"payconfig", "pc2"},
                         {"position", "P9"},
                         {"component", "id_card"},
                         {"sku_key", "sku1"}}}};
}

QJsonObject link(const QString &url, const QString &modeKey)
{
    return {{modeKey, "link"}, {"link", url}};
}

// The path must have at least one key, since first() is not allowed on an empty list. For
// {"mian_card", "identity_panel"} the first call descends into mian_card, the second removes
// identity_panel there, and the result keeps mk_key and an empty mian_card. The object is passed
// by value, so the caller's copy stays complete.
QJsonObject withoutPath(QJsonObject object, const QStringList &path)
{
    if (path.size() == 1) {
        object.remove(path.first());
        return object;
    }
    // toObject() returns a copy, so the shortened child has to be inserted again; otherwise the
    // parent would keep the removed key.
    object.insert(path.first(), withoutPath(object.value(path.first()).toObject(), path.mid(1)));
    return object;
}

} // namespace

// The membership card under Xvfb: which elements a configuration item fills, their clicks
// and reports, the show report per opening, and a card gone while its background downloads.
class TestKUserPrivilegeCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void hiddenItems_data();
    void hiddenItems();
    void elements_data();
    void elements();
    void emptySections();
    void panelActions_data();
    void panelActions();
    void elementClicks_data();
    void elementClicks();
    void clickWithoutAction();
    void showReportPerOpening();
    void destroyedWhileDownloading();

private:
    // The privilege panel of a complete item, every element with pictures from the server.
    QJsonObject completePanel();
    // The key is a QJsonValue and not a string so that a row can pass a number.
    static QJsonObject item(const QJsonValue &mkKey, const QJsonObject &panel);
    // The card in a window as wide as the personal panel's content.
    void showCard();
    void configureFully();

    // Started once in initTestCase() and kept for all tests, whereas the widgets below are rebuilt
    // by showCard().
    MaterialServer materials;
    // Owns the window and, through Qt parenthood, the card and its elements; the plain pointers
    // below own nothing.
    QScopedPointer<QWidget> panel;
    KUserPrivilegeCard *card = nullptr;
    KUserPrivilegeButton *identityButton = nullptr;
    KUserPrivilegeButton *vipButton = nullptr;
    KUserPrivilegeButton *adButton = nullptr;
    KUserPrivilegeLabel *expireLabel = nullptr;
    KUserPrivilegeLabel *adTextLabel = nullptr;
};

QJsonObject TestKUserPrivilegeCard::completePanel()
{
    const QJsonObject adPictures{
        {"ad_button_pic_click", materials.picture(QSize(96, 30), Qt::darkRed)},
        {"ad_button_pic_hover", materials.picture(QSize(96, 30), Qt::darkGreen)},
        {"ad_button_pic_normal", materials.picture(QSize(96, 30), QColor("#FF8A00"))}};
    // The badge and the advertising text carry links, the VIP picture and the button pay actions,
    // so the click tests cover both kinds. Several values are expectations elsewhere: #FCEBD0 is
    // the colour looked for in the card's corner, and 60 x 24 is the unscaled size expected of the
    // identity button.
    return {
        {"sub_material_background",
         QJsonObject{{"identity_name_background",
                      QJsonObject{{"background1",
                                   materials.picture(QSize(276, 150), QColor("#FCEBD0"))}}}}},
        {"identity_name",
         QJsonObject{
             {"identity_name_mode", link("https://example.com/identity", "mode")},
             {"sub_material_user_identity_type",
              QJsonObject{{"user_identity_type",
                           QJsonObject{{"user_identify_type1",
                                        materials.picture(QSize(60, 24), QColor("#C8962E"))}}}}}}},
        {"expire", "Expires 2027-12-31"},
        {"expire_color", "rgba(140,90,20,1)"},
        {"vip_privilege",
         QJsonObject{
             {"vip_privilege_url", payPanel("paypanel", "vip_privilege_mode")},
             {"sub_material_privilege_pic",
              QJsonObject{{"vip_privilege_pic",
                           QJsonObject{{"vip_privilege_pic",
                                        materials.picture(QSize(244, 48), QColor("#E9C48A"))}}}}}}},
        {"ad_text_url", link("https://example.com/ad", "ad_text_url_mode")},
        {"ad_text", "2 TB of cloud space"},
        {"ad_text_color", "rgba(90,60,20,1)"},
        {"ad_button",
         QJsonObject{{"ad_button_url", payPanel("paypanel", "ad_button_url_mode")},
                     {"sub_material_ad_button_pic", QJsonObject{{"ad_button", adPictures}}}}}};
}

QJsonObject TestKUserPrivilegeCard::item(const QJsonValue &mkKey, const QJsonObject &panel)
{
    // The privilegepanel key is present even for an empty panel, which makes "empty" a different
    // case from "missing".
    return {{"mk_key", mkKey},
            {"mian_card", QJsonObject{{"identity_panel", QJsonObject{{"privilegepanel", panel}}}}}};
}

void TestKUserPrivilegeCard::showCard()
{
    panel.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
    panel->setFixedWidth(KLiteStyle::dpiScaledInt(276));
    panel->move(1000, 200);
    auto *layout = new QVBoxLayout(panel.data());
    // Some height while the card is hidden, so that the window is shown.
    layout->setContentsMargins(0, 0, 0, 4);
    card = new KUserPrivilegeCard(panel.data());
    layout->addWidget(card);
    // An explicit hide() keeps the card hidden when the window is shown, so that its later
    // visibility is the work of updateCorvelCfg().
    card->hide();
    // The elements are told apart only by their place among the card's children. Creating the
    // buttons or labels in another order would swap their roles here while the counts below still
    // match.
    const QList<KUserPrivilegeButton *> buttons = card->findChildren<KUserPrivilegeButton *>();
    const QList<KUserPrivilegeLabel *> labels = card->findChildren<KUserPrivilegeLabel *>();
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(labels.size(), 2);
    identityButton = buttons.at(0);
    vipButton = buttons.at(1);
    adButton = buttons.at(2);
    expireLabel = labels.at(0);
    adTextLabel = labels.at(1);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.data()));
}

void TestKUserPrivilegeCard::configureFully()
{
    card->updateCorvelCfg(item("mk-card", completePanel()));
    QVERIFY(card->isVisible());
    // The pictures are downloaded after updateCorvelCfg() returns, so each one is awaited; a click
    // sent earlier could hit a button that has no picture yet.
    QTRY_VERIFY(!adButton->icon().isNull() && !vipButton->icon().isNull()
                && !identityButton->icon().isNull());
    QTRY_COMPARE(adTextLabel->text(), QString("2 TB of cloud space"));
    // The point near the top right corner shows the background picture even when every other
    // element is filled.
    QTRY_VERIFY(colorAt(card, QPoint(card->width() - 4, 4)) == QColor("#FCEBD0"));
    // A label can have its text before the layout gives it room, and a click needs a target with
    // an area.
    QTRY_VERIFY(!expireLabel->geometry().isEmpty() && !adTextLabel->geometry().isEmpty());
}

void TestKUserPrivilegeCard::initTestCase()
{
    QVERIFY(materials.start());
    QVERIFY(accounttest::installLauncherRecorder());
}

void TestKUserPrivilegeCard::cleanup()
{
    // Runs after every data row, so no row inherits a card or a stored key from the one before.
    panel.reset();
}

void TestKUserPrivilegeCard::hiddenItems_data()
{
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<QString>("storedKey");
    const QJsonObject complete = item("mk-new", QJsonObject{{"expire", "x"}});
    QJsonObject noKey = complete;
    noKey.remove("mk_key");
    // An empty item leaves the earlier key in place, while an item with content but no usable key
    // replaces it with an empty one, as the next two rows expect.
    QTest::newRow("empty item") << QJsonObject() << "mk-old";
    QTest::newRow("no mk_key") << noKey << "";
    // The number 7 counts as no key: the card hides although its section is complete.
    QTest::newRow("mk_key a number") << item(7, QJsonObject{{"expire", "x"}}) << "";
    QTest::newRow("no mian_card") << QJsonObject{{"mk_key", "mk-new"}} << "mk-new";
    QTest::newRow("mian_card not an object")
        << QJsonObject{{"mk_key", "mk-new"}, {"mian_card", "card"}} << "mk-new";
    QTest::newRow("no identity_panel")
        << withoutPath(complete, {"mian_card", "identity_panel"}) << "mk-new";
    QTest::newRow("empty privilegepanel") << item("mk-new", QJsonObject()) << "mk-new";
}

// The card hides; the key is stored before the card section is looked at.
void TestKUserPrivilegeCard::hiddenItems()
{
    QFETCH(QJsonObject, item);
    QFETCH(QString, storedKey);
    showCard();
    // The card is first shown with "mk-old", so that hiding is a real change and a key that was
    // kept can be told from one that was replaced. The local variable hides the member function,
    // hence this->.
    card->updateCorvelCfg(this->item("mk-old", QJsonObject{{"expire", "x"}}));
    QVERIFY(card->isVisible());
    card->updateCorvelCfg(item);
    QVERIFY(!card->isVisible());
    // Showing the card by hand triggers a show report, and its parameters reveal which key the
    // card has stored.
    card->show();
    QCOMPARE(reports("show").last().value("params").toObject(), reportParams(storedKey, "id_card"));
}

void TestKUserPrivilegeCard::elements_data()
{
    // A path from the privilege panel down to the one key to remove, not a list of separate keys;
    // an empty list removes nothing.
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("identity");
    QTest::addColumn<bool>("vip");
    QTest::addColumn<bool>("adText");
    QTest::addColumn<bool>("adButton");
    QTest::newRow("complete") << QStringList() << true << true << true << true << true;
    QTest::newRow("no background")
        << QStringList{"sub_material_background"} << false << true << true << true << true;
    // Leaves sub_material_background as an empty object, so the inner section is tested apart from
    // the outer one.
    QTest::newRow("no identity_name_background")
        << QStringList{"sub_material_background", "identity_name_background"} << false << true
        << true << true << true;
    QTest::newRow("no identity_name")
        << QStringList{"identity_name"} << true << false << true << true << true;
    QTest::newRow("no identity picture")
        << QStringList{"identity_name", "sub_material_user_identity_type"} << true << false << true
        << true << true;
    // The picture is still in the item, yet the badge stays empty: an element needs its action as
    // well as its picture. The same holds for ad_text, which is not shown without ad_text_url.
    QTest::newRow("no identity action") << QStringList{"identity_name", "identity_name_mode"}
                                        << true << false << true << true << true;
    QTest::newRow("no VIP action") << QStringList{"vip_privilege", "vip_privilege_url"} << true
                                   << true << false << true << true;
    QTest::newRow("no VIP picture") << QStringList{"vip_privilege", "sub_material_privilege_pic"}
                                    << true << true << false << true << true;
    QTest::newRow("no ad_text_url")
        << QStringList{"ad_text_url"} << true << true << true << false << true;
    QTest::newRow("no ad button action")
        << QStringList{"ad_button", "ad_button_url"} << true << true << true << true << false;
    QTest::newRow("no ad button pictures") << QStringList{"ad_button", "sub_material_ad_button_pic"}
                                           << true << true << true << true << false;
}

// Each element is configured only when its sections are there; the expiry text always.
void TestKUserPrivilegeCard::elements()
{
    QFETCH(QStringList, removed);
    QFETCH(bool, background);
    QFETCH(bool, identity);
    QFETCH(bool, vip);
    QFETCH(bool, adText);
    QFETCH(bool, adButton);
    showCard();
    QJsonObject panelObject = completePanel();
    if (!removed.isEmpty())
        panelObject = withoutPath(panelObject, removed);
    card->updateCorvelCfg(item("mk-card", panelObject));
    QVERIFY(card->isVisible());
    QTRY_COMPARE(expireLabel->text(), QString("Expires 2027-12-31"));
    // The alpha of 1 in the rgba text means fully opaque, which is the default of this QColor
    // constructor.
    QCOMPARE(expireLabel->textColor(), QColor(140, 90, 20));
    if (adText)
        QTRY_COMPARE(adTextLabel->text(), QString("2 TB of cloud space"));
    if (adButton)
        QTRY_VERIFY(!this->adButton->icon().isNull());
    if (vip)
        QTRY_VERIFY(!vipButton->icon().isNull());
    if (identity)
        QTRY_VERIFY(!identityButton->icon().isNull());
    if (background)
        QTRY_COMPARE(colorAt(card, QPoint(card->width() - 4, 4)), QColor("#FCEBD0"));
    // The absence of an element cannot be polled for. Once the expected ones have arrived, this
    // pause gives an unwanted download time to show up before the negative checks.
    QTest::qWait(100);
    QCOMPARE(adTextLabel->text().isEmpty(), !adText);
    QCOMPARE(this->adButton->icon().isNull(), !adButton);
    QCOMPARE(vipButton->icon().isNull(), !vip);
    QCOMPARE(identityButton->icon().isNull(), !identity);
    QCOMPARE(colorAt(card, QPoint(card->width() - 4, 4)) == QColor("#FCEBD0"), background);
    if (identity)
        QCOMPARE(identityButton->size(), KLiteStyle::dpiScaledSize(60, 24));
    if (removed.isEmpty())
        saveScreenshot({panel.data()}, "membership_card");
}

// No element section at all: shown, no background, the expiry label still configured.
void TestKUserPrivilegeCard::emptySections()
{
    showCard();
    // The unrelated key keeps the panel from being empty; an empty privilegepanel would hide the
    // card, as hiddenItems() checks.
    card->updateCorvelCfg(item("mk-card", QJsonObject{{"unrelated", "x"}}));
    QVERIFY(card->isVisible());
    QVERIFY(expireLabel->isVisible());
    QTRY_VERIFY(expireLabel->text().isEmpty());
    QVERIFY(adTextLabel->text().isEmpty());
    QVERIFY(identityButton->icon().isNull());
}

void TestKUserPrivilegeCard::panelActions_data()
{
    QTest::addColumn<QJsonObject>("action");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("csource");
    QTest::newRow("paypanel") << payPanel("paypanel", "m") << int(CorvelActionPay) << ""
                              << "card";
    // The right word alone is not enough: without the paypanel object the action reads as none.
    QTest::newRow("paypanel without its object")
        << QJsonObject{{"m", "paypanel"}} << int(CorvelActionNone) << ""
        << "";
    // The words are compared with their case, so "PayPanel" gives no action even with a complete
    // object.
    QTest::newRow("paypanel in capitals")
        << payPanel("PayPanel", "m") << int(CorvelActionNone) << ""
        << "";
    QTest::newRow("link") << link("https://example.com/x", "m") << int(CorvelActionLink)
                          << "https://example.com/x"
                          << "";
    QTest::newRow("Link in capitals")
        << QJsonObject{{"m", "Link"}, {"link", "https://example.com/x"}} << int(CorvelActionNone)
        << ""
        << "";
    QTest::newRow("other word") << QJsonObject{{"m", "goto_pay"}} << int(CorvelActionNone) << ""
                                << "";
    QTest::newRow("no word") << QJsonObject() << int(CorvelActionNone) << ""
                             << "";
}

// How an action object of the panels reads, under its mode key.
void TestKUserPrivilegeCard::panelActions()
{
    QFETCH(QJsonObject, action);
    QFETCH(int, mode);
    QFETCH(QString, link);
    QFETCH(QString, csource);
    CorvelConfig config;
    // Called directly, without a card; "m" stands in for the sections' different mode keys.
    corveljson::readPanelAction(action, "m", config);
    QCOMPARE(config.mode, mode);
    QCOMPARE(config.link, link);
    QCOMPARE(config.csource, csource);
    if (mode == CorvelActionPay) {
        QCOMPARE(config.payconfig, QString("pc2"));
        QCOMPARE(config.position, QString("P9"));
        QCOMPARE(config.component, QString("id_card"));
        QCOMPARE(config.skuKey, QString("sku1"));
    }
}

void TestKUserPrivilegeCard::elementClicks_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("upgrades");
    QTest::addColumn<QString>("launched");
    QTest::newRow("identity badge")
        << 0 << "id_card_identity_name" << 0 << "https://example.com/identity";
    // The expiry text has no action of its own in the panel; a click on it opens the identity
    // badge's link.
    QTest::newRow("expiry text") << 1 << "id_card_expire_time" << 0
                                 << "https://example.com/identity";
    QTest::newRow("VIP picture") << 2 << "id_card_privilege" << 1 << "";
    QTest::newRow("advertising text") << 3 << "id_card_text" << 0 << "https://example.com/ad";
    QTest::newRow("advertising button") << 4 << "id_card_button" << 1 << "";
}

// The element's own action, then the report, then hidePanel.
void TestKUserPrivilegeCard::elementClicks()
{
    QFETCH(int, element);
    QFETCH(QString, word);
    QFETCH(int, upgrades);
    QFETCH(QString, launched);
    showCard();
    configureFully();
    // The order must match the element numbers 0 to 4 in the data rows.
    QWidget *target
        = QList<QWidget *>{identityButton, expireLabel, vipButton, adTextLabel, adButton}.at(
            element);
    QSignalSpy hidePanel(card, &KUserPrivilegeCard::hidePanel);
    // Recorded reports and requests are not reset between rows, so the checks work with the
    // difference to the counts taken before the click.
    const int clicks = reports("click").size();
    const int before = upgradeRequests();
    bool reportedBeforeHide = false;
    // The slot runs while hidePanel is being emitted, so it sees whether the report was already
    // there. Counting after the click would prove that both happened, but not their order.
    connect(card, &KUserPrivilegeCard::hidePanel, this,
            [&] { reportedBeforeHide = reports("click").size() == clicks + 1; });
    const QString record = accounttest::recordLaunches(word);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(hidePanel.count(), 1);
    QVERIFY(reportedBeforeHide);
    const QJsonObject report = reports("click").last();
    QCOMPARE(report.value("position").toString(), QString(position));
    QCOMPARE(report.value("element").toString(), word);
    QCOMPARE(report.value("params").toObject(), reportParams("mk-card", "id_card"));
    QCOMPARE(upgradeRequests(), before + upgrades);
    if (upgrades) {
        // The biz_content value is the Base64 form of the compact JSON {"mk_key":"mk-card"}. Its
        // key comes from the item, whereas the other parameters come from the paypanel object.
        const QString biz = QJsonDocument(QJsonObject{{"mk_key", "mk-card"}})
                                .toJson(QJsonDocument::Compact)
                                .toBase64();
        // The request's csource field holds the whole parameter chain, not just "card", and is
        // compared as one string, so the order of the parameters matters too.
        QCOMPARE(accounttest::accountRequests()
                     .last()
                     .value("map")
                     .toObject()
                     .value("csource")
                     .toString(),
                 "card&position=P9&component=id_card&payconfig=pc2&biz_content=" + biz
                     + "&sku_key=sku1");
    }
    if (!launched.isEmpty()) {
        const QStringList argv = accounttest::recordedLaunch(record);
        // The link travels as Base64 behind the plugin address, so the plain address would not be
        // found among the arguments.
        QVERIFY(argv.contains("plugin://pageBrowser?" + launched.toUtf8().toBase64()));
    }
}

// An element without action still reports and closes the panel.
void TestKUserPrivilegeCard::clickWithoutAction()
{
    showCard();
    QJsonObject panelObject = completePanel();
    // The object must stay, because the text is not filled without ad_text_url. The capitals in
    // "LINK" make its action read as none.
    panelObject.insert("ad_text_url", QJsonObject{{"ad_text_url_mode", "LINK"}});
    card->updateCorvelCfg(item("mk-card", panelObject));
    QTRY_COMPARE(adTextLabel->text(), QString("2 TB of cloud space"));
    QSignalSpy hidePanel(card, &KUserPrivilegeCard::hidePanel);
    const int upgrades = upgradeRequests();
    QTRY_VERIFY(!adTextLabel->geometry().isEmpty());
    QTest::mouseClick(adTextLabel, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(hidePanel.count(), 1);
    QCOMPARE(reports("click").last().value("element").toString(), QString("id_card_text"));
    QCOMPARE(upgradeRequests(), upgrades);
}

// Each opening of the panel with a shown card reports once.
void TestKUserPrivilegeCard::showReportPerOpening()
{
    showCard();
    const int before = reports("show").size();
    // The window is already open, so the first report comes from the card being shown by its
    // configuration.
    card->updateCorvelCfg(item("mk-open", QJsonObject{{"expire", "x"}}));
    QCOMPARE(reports("show").size(), before + 1);
    // Hiding the window does not mark the card itself as hidden, so the next panel->show() brings
    // the card back and causes the second report without a new item.
    panel->hide();
    QCOMPARE(reports("show").size(), before + 1);
    panel->show();
    QCOMPARE(reports("show").size(), before + 2);
    QCOMPARE(reports("show").last().value("position").toString(), QString(position));
    QCOMPARE(reports("show").last().value("params").toObject(), reportParams("mk-open", "id_card"));
}

void TestKUserPrivilegeCard::destroyedWhileDownloading()
{
    KHttpTestServer::Reply held
        = KHttpTestServer::ok(accounttest::pictureBytes(QSize(20, 20), Qt::green));
    held.hold = true;
    materials.http().setReply("/materials/card-held.png", held);
    // This card has no parent and no window, so cleanup() does not cover it and the test deletes
    // it itself.
    QPointer<KUserPrivilegeCard> doomed = new KUserPrivilegeCard;
    const QJsonObject background{
        {"identity_name_background",
         QJsonObject{{"background1", materials.http().url("/materials/card-held.png")}}}};
    doomed->updateCorvelCfg(item("mk-gone", QJsonObject{{"sub_material_background", background}}));
    // The request must have reached the server before the card is deleted; otherwise no download
    // would be under way.
    QTRY_COMPARE(materials.http().heldCount(), 1);
    delete doomed;
    materials.http().release();
    // The event loop has to run for the released reply to be delivered. Getting through this wait
    // without a crash is the real check, since the pointer is null as soon as the card is deleted.
    QTest::qWait(200);
    QVERIFY(doomed.isNull());
}

int main(int argc, char **argv)
{
    return accounttest::runInSuite<TestKUserPrivilegeCard>(argc, argv);
}

#include "tst_kuserprivilegecard.moc"
