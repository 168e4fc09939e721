/*
 * Runs a real KPreviewBottomBanner inside a parent widget against a local HTTP server, and checks
 * what it shows, stores, reports and launches. A test writes the configuration for the banner's
 * position, builds a Page and then waits, because the banner appears only after its request has
 * been answered. Results are read back from the plug-in settings, the corvel log and the recorded
 * account requests. The log and the requests are not reset between tests here, so tests take a
 * count before acting and compare the difference. The settings are cleared before each test, while
 * replies set on the server stay for the tests that follow.
 */
#include "accounttestsupport.h"
#include "kcorvelcfgparser.h"
#include "khttptestserver.h"
#include "kliteskin.h"
#include "klitestyle.h"
#include "kpreviewbottombanner.h"
#include "kskin.h"
#include "vrx/dirs.h"
#include "vrx/kpluginssettings.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScopedPointer>
#include <QtTest>

using namespace accounttest;
using Reply = KHttpTestServer::Reply;

namespace {

// The configuration is written under this position, and the banner is expected to name the same
// one in its reports and in its download folder.
const QString kPosition = QStringLiteral("AUTOYPCYLYMTST2830");

// The plug-in settings the banner keeps: "materialId", "bannerCloseDate", "max_show";
// an invalid QVariant for an absent one.
using Settings = QVariantList;

// Replaces the stored state as a whole: a value that is invalid or beyond the end of the list
// leaves its key absent. Settings{} therefore stands for a first run, and Settings{none, none, 1}
// stores "max_show" alone.
void writeSettings(const Settings &values)
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    // Has to come before beginGroup(), since inside the group the same name would mean
    // "arcpane/arcpane" and the old keys would survive.
    settings.remove("arcpane");
    settings.beginGroup("arcpane");
    const QStringList keys{"materialId", "bannerCloseDate", "max_show"};
    for (int i = 0; i < keys.size(); ++i) {
        if (values.value(i).isValid())
            settings.setValue(keys[i], values.value(i));
    }
}

// Gives three typed values in every case, so an absent key reads as 0 or "" and cannot be told
// from a stored 0 or "". That is why expected values are written as Settings{0, "", 0} where
// nothing was stored.
Settings readSettings()
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup("arcpane");
    return {settings.value("materialId").toInt(), settings.value("bannerCloseDate").toString(),
            settings.value("max_show").toInt()};
}

// The format has to match the one the banner stores on closing, because closeButton() compares the
// two as text.
QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString("yyyy-MM-dd");
}

// An item of the banner's position: material id (0: none), "max_show" (-1: none),
// "xdays_not_show", "show", and the rest of the "arcpane" object.
QJsonObject bannerItem(int id, int maxShow, int waitDays, const QJsonValue &show,
                       QJsonObject arcpane)
{
    QJsonObject item{{"mk_key", "mk-banner"}, {"xdays_not_show", waitDays}};
    // A negative maxShow leaves the key out, which differs from a limit of 0: the rules expect a
    // missing limit to allow one show.
    if (maxShow >= 0)
        item.insert("max_show", maxShow);
    // The id sits in the first element of a nested array. For id 0 the whole chain is left out, so
    // the banner meets missing objects and not an id of zero.
    if (id != 0)
        item.insert("rawDataItem",
                    QJsonObject{{"config",
                                 QJsonObject{{"material",
                                              QJsonArray{
                                                  QJsonObject{{"id", id}},
                                              }}}}});
    // The show value stays a QJsonValue so that a row can pass the number 1 or the string "1". The
    // object was taken by value, so the caller's copy is unchanged.
    arcpane.insert("show", show);
    item.insert("arcpane", arcpane);
    return item;
}

// A shown parent that lays the banner out as the tree page does.
struct Page
{
    QWidget widget;
    // The widget owns the banner as its child. The QPointer only watches it and turns null if the
    // banner is deleted first.
    QPointer<KPreviewBottomBanner> banner;

    explicit Page(int width = 600)
    {
        widget.resize(width, 80);
        auto *row = new QHBoxLayout(&widget);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretches on both sides have factor 0, so the banner with its factor 1 has first
        // claim on the spare width.
        row->addStretch();
        banner = new KPreviewBottomBanner(&widget);
        row->addWidget(banner, 1);
        row->addStretch();
        // isVisible() needs visible ancestors too, so without this call no banner could ever count
        // as visible.
        widget.show();
    }
};

// Covers the whole log, including lines of earlier tests, so the result means something only next
// to a count taken before.
int countKind(const QString &kind)
{
    int count = 0;
    for (const QJsonObject &line : corvelLog())
        count += line.value("kind").toString() == kind;
    return count;
}

// Waits until every request of the banner has been answered and a download would be done.
void settle(int requestsBefore)
{
    // requestsBefore has to be counted before the Page is built. Counted later, it could already
    // include the request waited for here, and the wait would run out.
    QTRY_VERIFY(countKind("request") > requestsBefore);
    // A banner that stays hidden gives no event to wait for, so a fixed pause gives a wrong show
    // the time to happen.
    QTest::qWait(100);
}

// Icons have no comparison of their own, so they are drawn at the close button's icon size and
// compared by pixels.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(KLiteStyle::dpiScaledSize(QSize(12, 12))).toImage();
}

} // namespace

// One server and one skin serve all tests of the class. Each slot ending in _data supplies the
// rows for the slot named before the suffix.
class TestKPreviewBottomBanner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void showRules_data();
    void showRules();
    void closeButton();
    void clicks_data();
    void clicks();
    void closeIcon_data();
    void closeIcon();
    void pictureFits_data();
    void pictureFits();
    void failedDownloadStillShows();
    void destroyedWhileDownloading();
    void accountChangeAsksAgain();

private:
    QJsonObject arcpaneFor(const QString &picture) const;
    // A reply stays set once given, so tests that need a special answer use a path of their own.
    KHttpTestServer m_server;
    // A pointer, so that the skin is constructed in initTestCase() after the default base skin has
    // been named, and not together with the test object.
    QScopedPointer<KSkin> m_skin;
};

void TestKPreviewBottomBanner::initTestCase()
{
    // Named before the KSkin below is constructed and before the skin of the same name is made
    // current.
    KLiteSkin::setDefaultBaseSkinInfo(
        {"tovizip_white", vrx::dirs::halvaneHome() + "/no-base.thpk", "KMeridStyle", QString()});
    m_skin.reset(new KSkin);
    m_skin->setCurrentSkin("tovizip_white", false);
    const QFileInfo theme(THEME_PACKAGE_PATH);
    // The package is given as name and folder. baseName() ends at the first dot, so a file
    // "x.thpk" is added as "x".
    QVERIFY(m_skin->addSubPackage(theme.baseName(), theme.absolutePath(), QString()));
    QVERIFY(m_server.start());
    m_server.setReply("/b/banner.png", KHttpTestServer::ok(pictureBytes(QSize(400, 40), Qt::blue)));
    QVERIFY(installLauncherRecorder());
    // The starting account. accountChangeAsksAgain() later replaces it with "b" to cause a change.
    QVERIFY(writeAccounts({account("a", 1, true)}, "a"));
}

// Qt Test calls this before every data row as well as before every plain test, so no row sees a
// close date or show count left by another.
void TestKPreviewBottomBanner::init()
{
    writeSettings({});
}

// The default action is a link; clicks_data() overrides it for the other cases. The address comes
// from m_server, which initTestCase() has started before any data function runs.
QJsonObject TestKPreviewBottomBanner::arcpaneFor(const QString &picture) const
{
    return {{"picture", m_server.url(picture)},
            {"btn_jump_type", "link"},
            {"link", "https://example.com/offer"}};
}

void TestKPreviewBottomBanner::showRules_data()
{
    // "before" may be short or hold gaps, while "after" always has three values, as readSettings()
    // returns them.
    QTest::addColumn<Settings>("before");
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<Settings>("after");
    const QJsonObject a = arcpaneFor("/b/banner.png");
    const QString today = daysAgo(0);
    const QVariant none;
    // Id 7 is new compared with the empty settings, so counting starts at 0 and this show makes it
    // 1.
    QTest::newRow("first run") << Settings{} << bannerItem(7, 3, 2, 1, a) << true
                               << Settings{7, "", 1};
    // 2 shows are below the limit of 3, so a third is allowed and stored.
    QTest::newRow("same material, shows remain")
        << Settings{7, "", 2} << bannerItem(7, 3, 2, 1, a) << true << Settings{7, "", 3};
    // 3 shows are no longer below 3: the banner stays hidden and the count stays as it was.
    QTest::newRow("same material, shows used up")
        << Settings{7, "", 3} << bannerItem(7, 3, 2, 1, a) << false << Settings{7, "", 3};
    QTest::newRow("closed today, 2 days away")
        << Settings{7, today, 0} << bannerItem(7, 3, 2, 1, a) << false << Settings{7, today, 0};
    // One day has passed and two are asked for, so the close still holds.
    QTest::newRow("closed yesterday, 2 days away")
        << Settings{7, daysAgo(1), 0} << bannerItem(7, 3, 2, 1, a) << false
        << Settings{7, daysAgo(1), 0};
    // The wait counts as over on the day itself: 2 days passed satisfy 2 days asked. The old close
    // date stays stored and only the count rises.
    QTest::newRow("closed 2 days ago, 2 days away")
        << Settings{7, daysAgo(2), 0} << bannerItem(7, 3, 2, 1, a) << true
        << Settings{7, daysAgo(2), 1};
    QTest::newRow("closed today, no days away")
        << Settings{7, today, 0} << bannerItem(7, 3, 0, 1, a) << true << Settings{7, today, 1};
    // 2147483647 is the largest 32-bit int. A sum that wrapped round would land in the past and
    // show the banner, so the row expects it to stay hidden.
    QTest::newRow("closed long ago, days beyond any date")
        << Settings{7, daysAgo(1000), 0} << bannerItem(7, 3, 2147483647, 1, a) << false
        << Settings{7, daysAgo(1000), 0};
    // Text that is no date does not hold the banner back, and it is left in the settings
    // unchanged.
    QTest::newRow("close date not a date")
        << Settings{7, "soon", 0} << bannerItem(7, 3, 2, 1, a) << true << Settings{7, "soon", 1};
    // A change from 7 to 8 drops both the close date and the 3 used shows before the rules apply,
    // so the new material starts again and ends at 1.
    QTest::newRow("new material after a close")
        << Settings{7, today, 3} << bannerItem(8, 3, 2, 1, a) << true << Settings{8, "", 1};
    QTest::newRow("no max_show, new material")
        << Settings{} << bannerItem(9, -1, 0, 1, a) << true << Settings{9, "", 1};
    // Together with the row before, this fixes that a missing limit acts as a limit of 1.
    QTest::newRow("no max_show, same material")
        << Settings{9, "", 1} << bannerItem(9, -1, 0, 1, a) << false << Settings{9, "", 1};
    // Stored and offered id both count as 0, so this is the same material and the count goes on
    // from 1 to 2.
    QTest::newRow("no material id, shows remain")
        << Settings{none, none, 1} << bannerItem(0, 2, 0, 1, a) << true << Settings{0, "", 2};
    // Only the number 1 shows the banner. The new id is stored all the same, with a count of 0, so
    // the material is taken over even when it is not shown.
    QTest::newRow("show as the string 1")
        << Settings{} << bannerItem(7, 3, 2, "1", a) << false << Settings{7, "", 0};
    QTest::newRow("show 0") << Settings{} << bannerItem(7, 3, 2, 0, a) << false
                            << Settings{7, "", 0};
    QJsonObject noKey = bannerItem(7, 3, 2, 1, a);
    noKey.remove("mk_key");
    // Without its key the item is dropped before anything is stored, so even the id stays absent.
    QTest::newRow("no mk_key") << Settings{} << noKey << false << Settings{0, "", 0};
    QJsonObject noArcpane = bannerItem(7, 3, 2, 1, a);
    noArcpane.remove("arcpane");
    QTest::newRow("no arcpane object") << Settings{} << noArcpane << false << Settings{0, "", 0};
}

void TestKPreviewBottomBanner::showRules()
{
    QFETCH(Settings, before);
    QFETCH(QJsonObject, item);
    QFETCH(bool, shown);
    QFETCH(Settings, after);
    // Settings and configuration have to be in place before the Page exists, as the banner's
    // request starts from there.
    writeSettings(before);
    QVERIFY(writeCorvelConfig(kPosition, {item}));
    const int requests = countKind("request");
    const int shows = countKind("show");
    Page page;
    // The event loop has not run since the constructor, so the banner has to be hidden here even
    // in the rows that show it later.
    QVERIFY(!page.banner->isVisible());
    if (shown)
        QTRY_VERIFY(page.banner->isVisible());
    else
        settle(requests);
    QCOMPARE(page.banner->isVisible(), shown);
    QCOMPARE(readSettings(), after);
    // One report for a show and none for a hidden banner.
    QCOMPARE(countKind("show"), shows + int(shown));
    if (shown) {
        // Showing again reports again but counts no further show.
        page.banner->hide();
        page.banner->show();
        QCOMPARE(countKind("show"), shows + 2);
        QCOMPARE(readSettings(), after);
        saveScreenshot(&page.widget, QStringLiteral("banner-shown"));
    }
}

void TestKPreviewBottomBanner::closeButton()
{
    QVERIFY(writeCorvelConfig(kPosition, {bannerItem(7, 3, 2, 1, arcpaneFor("/b/banner.png"))}));
    Page page;
    QTRY_VERIFY(page.banner->isVisible());
    auto *close = page.banner->findChild<QPushButton *>();
    QVERIFY(close);
    // The button may appear later than the banner, so it gets a wait of its own.
    QTRY_VERIFY(close->isVisible());
    QCOMPARE(close->size(), QSize(KLiteStyle::dpiScaledInt(20.0), KLiteStyle::dpiScaledInt(20.0)));
    // Whole pixels, also where the scale factor is fractional.
    close->ensurePolished();
    QCOMPARE(close->iconSize(), KLiteStyle::dpiScaledSize(QSize(12, 12)));
    // At the right end of the banner.
    QVERIFY(close->geometry().right() > page.banner->width() - KLiteStyle::dpiScaledInt(20.0) - 8);
    const int clicks = countKind("click");
    // Press and release are sent separately because the banner has to close on the press already.
    QTest::mousePress(close, Qt::LeftButton);
    QVERIFY(!page.banner->isVisible());
    QTest::mouseRelease(close, Qt::LeftButton);
    // Index 1 is "bannerCloseDate" in the order of readSettings().
    QCOMPARE(readSettings().value(1).toString(), daysAgo(0));
    const QList<QJsonObject> lines = corvelLog();
    // Exactly one new line, and the comparison below also requires it to be the last one in the
    // log.
    QCOMPARE(countKind("click"), clicks + 1);
    QCOMPARE(lines.last(),
             (QJsonObject{{"kind", "click"},
                          {"position", kPosition},
                          {"element", "close_bunner"},
                          {"params", corvelReportParams("arcpane", "mk-banner")},
                          {"extra", ""}}));
}

void TestKPreviewBottomBanner::clicks_data()
{
    QTest::addColumn<QJsonObject>("arcpane");
    QTest::addColumn<int>("button");
    // An empty action means that the click is reported but opens nothing. "none" means that not
    // even a report is made, as for the right button.
    QTest::addColumn<QString>("action"); // "pay", "link" or "" for none
    QJsonObject pay = arcpaneFor("/b/banner.png");
    pay.insert("btn_jump_type", "pay_params");
    pay.insert("pay_params", QJsonObject{{"csource", "cs"}, {"position", "pos"}});
    // Keeps the jump type "pay_params" and empties only its object, so the banner has nothing to
    // open a panel with.
    QJsonObject emptyPay = pay;
    emptyPay.insert("pay_params", QJsonObject());
    QJsonObject other = arcpaneFor("/b/banner.png");
    other.insert("btn_jump_type", "popup");
    QTest::newRow("pay panel") << pay << int(Qt::LeftButton) << "pay";
    QTest::newRow("link") << arcpaneFor("/b/banner.png") << int(Qt::LeftButton) << "link";
    QTest::newRow("empty pay_params") << emptyPay << int(Qt::LeftButton) << "";
    QTest::newRow("other jump type") << other << int(Qt::LeftButton) << "";
    QTest::newRow("right button") << pay << int(Qt::RightButton) << "none";
}

// A left click outside the close button reports "click_bunner", then acts.
void TestKPreviewBottomBanner::clicks()
{
    QFETCH(QJsonObject, arcpane);
    QFETCH(int, button);
    QFETCH(QString, action);
    QVERIFY(writeCorvelConfig(kPosition, {bannerItem(7, 3, 2, 1, arcpane)}));
    Page page;
    QTRY_VERIFY(page.banner->isVisible());
    const int clicks = countKind("click");
    const int requests = accountRequests().size();
    // Named after the data row, so each row reads only the launches it caused.
    const QString record = recordLaunches(QTest::currentDataTag());
    // 20 pixels from the left end, far from the close button at the right, which would report
    // another element.
    QTest::mouseClick(page.banner, Qt::MouseButton(button), {},
                      QPoint(20, page.banner->height() / 2));
    QCOMPARE(countKind("click"), clicks + int(action != "none"));
    if (action != "none")
        QCOMPARE(corvelLog().last().value("element").toString(), QStringLiteral("click_bunner"));
    // Keeps only the requests sent since the count above.
    const QList<QJsonObject> sent = accountRequests().mid(requests);
    if (action == "pay") {
        // The biz content is the Base64 of compact JSON, so spacing inside the literal matters.
        const QString biz = QString::fromLatin1(QByteArray(R"({"mk_key":"mk-banner"})").toBase64());
        QCOMPARE(
            sent,
            (QList<QJsonObject>{QJsonObject{{"request", "upgradeMember"},
                                            {"map",
                                             QJsonObject{{"src", "corvelhelper"},
                                                         {"csource",
                                                          "cs&position=pos&component=&payconfig="
                                                          "&biz_content="
                                                              + biz}}}}}));
    } else {
        // A link must not reach the account service either, so this holds for "link" as well as
        // for the rows without an action.
        QCOMPARE(sent, QList<QJsonObject>());
    }
    if (action == "link")
        QCOMPARE(recordedLaunch(record).mid(1),
                 (QStringList{
                     "/meridian",
                     "plugin://pageBrowser?"
                         + QString::fromLatin1(QByteArray("https://example.com/offer").toBase64()),
                     "/:showtofront"}));
}

void TestKPreviewBottomBanner::closeIcon_data()
{
    QTest::addColumn<QString>("closeColor");
    QTest::addColumn<QString>("icon");
    QTest::newRow("white") << "white"
                           << "close_banner_white";
    // The colour is compared with its case: "White" is treated like a missing value and gets the
    // black icon.
    QTest::newRow("White") << "White"
                           << "close_banner_black";
    QTest::newRow("none") << QString() << "close_banner_black";
}

void TestKPreviewBottomBanner::closeIcon()
{
    QFETCH(QString, closeColor);
    QFETCH(QString, icon);
    // A dark picture across the whole banner, as a white icon wants.
    m_server.setReply("/b/dark.png",
                      KHttpTestServer::ok(pictureBytes(QSize(1200, 60), QColor(40, 50, 70))));
    QJsonObject arcpane = arcpaneFor("/b/dark.png");
    // An empty column stands for an absent key, not for an empty colour.
    if (!closeColor.isEmpty())
        arcpane.insert("close_color", closeColor);
    QVERIFY(writeCorvelConfig(kPosition, {bannerItem(7, 3, 2, 1, arcpane)}));
    Page page;
    QTRY_VERIFY(page.banner->isVisible());
    auto *close = page.banner->findChild<QPushButton *>();
    QVERIFY(close);
    const QImage expected = iconImage(QIcon(":/icons_svg/" + icon + ".svg"));
    // Two null images would compare equal, so a wrong resource path has to fail here.
    QVERIFY(!expected.isNull());
    QCOMPARE(iconImage(close->icon()), expected);
    QTRY_VERIFY(close->isVisible());
    // section('_', 2) takes the part after the second underscore: "close_banner_white" gives
    // "white".
    saveScreenshot(&page.widget, "banner-close-" + icon.section('_', 2));
}

void TestKPreviewBottomBanner::pictureFits_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QString>("screenshot");
    // At scale factor 1 the content is 30 high, so 1200 x 60 becomes 600 wide. That is just over
    // the 591 the test computes between the content's edges, so the picture has to be cut.
    QTest::newRow("wider than the banner") << QSize(1200, 60) << "banner-picture-wider";
    // Already 30 high, so it stays 100 wide and covers about 250 to 350 in a banner of 600.
    QTest::newRow("narrower than the banner") << QSize(100, 30) << "banner-picture-narrower";
}

// The picture fills the content's height; a wider one is cut at both sides, a narrower one
// is centred.
void TestKPreviewBottomBanner::pictureFits()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QString, screenshot);
    // Left third red, middle green, right third blue.
    QImage image(pictureSize, QImage::Format_ARGB32);
    image.fill(Qt::green);
    for (int y = 0; y < image.height(); ++y) {
        // One pass paints both outer thirds, the blue one mirrored. At a width of 100 that is
        // columns 0 to 32 and 67 to 99, with 34 green ones between.
        for (int x = 0; x < image.width() / 3; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
            image.setPixel(image.width() - 1 - x, y, qRgb(0, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG loses no colour, so the centre can be compared exactly below.
    QVERIFY(image.save(&buffer, "PNG"));
    // Each size gets its own name, for example /b/fit-100x30.png, so no row can meet the picture
    // of another.
    const QString target
        = QStringLiteral("/b/fit-%1x%2.png").arg(pictureSize.width()).arg(pictureSize.height());
    m_server.setReply(target, KHttpTestServer::ok(bytes));
    QVERIFY(writeCorvelConfig(kPosition, {bannerItem(7, 3, 2, 1, arcpaneFor(target))}));
    Page page;
    QTRY_VERIFY(page.banner->isVisible());
    QTRY_VERIFY(page.banner->findChild<QPushButton *>()->isVisible());
    saveScreenshot(&page.widget, screenshot);

    const QImage shot = page.banner->grab().toImage();
    const int r = KLiteStyle::dpiScaledInt(4.0);
    const int top = r - 1; // the shadow's top margin
    // At scale factor 1 this is 3 + 15 = 18, the middle of the content's height.
    const int mid = top + KLiteStyle::dpiScaledInt(30.0) / 2;
    const int left = r;
    const int right = page.banner->width() - r - 1;
    // The picture is centred whether it is cut or not, so its green third has to lie here in both
    // cases.
    const QColor centre = shot.pixelColor(page.banner->width() / 2, mid);
    QCOMPARE(centre.green(), 255);
    const int scaledWidth
        = pictureSize.width() * KLiteStyle::dpiScaledInt(30.0) / pictureSize.height();
    if (scaledWidth > right - left) {
        // Cut at both sides: the outer thirds still show at the content's edges.
        QVERIFY(shot.pixelColor(left + r + 2, mid).red() > 200);
    } else {
        // Centred, with nothing drawn beside it.
        QCOMPARE(shot.pixelColor(left + r + 2, mid).alpha(), 0);
        // Stays 24 scaled pixels further in than the left sample, to miss the close button at the
        // right end.
        QCOMPARE(shot.pixelColor(right - r - 2 - KLiteStyle::dpiScaledInt(24.0), mid).alpha(), 0);
    }
}

void TestKPreviewBottomBanner::failedDownloadStillShows()
{
    // No reply is set for this path, so the download fails.
    QVERIFY(writeCorvelConfig(kPosition, {bannerItem(7, 3, 2, 1, arcpaneFor("/b/missing.png"))}));
    Page page;
    QTRY_VERIFY(page.banner->isVisible());
    QTRY_VERIFY(page.banner->findChild<QPushButton *>());
    saveScreenshot(&page.widget, "banner-no-picture");
    const int clicks = countKind("click");
    // The banner has to keep reacting to clicks without its picture.
    QTest::mouseClick(page.banner, Qt::LeftButton, {}, QPoint(20, page.banner->height() / 2));
    QCOMPARE(countKind("click"), clicks + 1);
}

void TestKPreviewBottomBanner::destroyedWhileDownloading()
{
    Reply held = KHttpTestServer::ok(pictureBytes(QSize(40, 40), Qt::red));
    held.hold = true;
    m_server.setReply("/b/held.png", held);
    QVERIFY(writeCorvelConfig(kPosition, {bannerItem(7, 3, 2, 1, arcpaneFor("/b/held.png"))}));
    const int shows = countKind("show");
    {
        Page page;
        // A held request proves that the download is under way, so the Page is destroyed in the
        // middle of it.
        QTRY_COMPARE(m_server.heldCount(), 1);
    }
    // The banner hands its downloader to the event loop to delete: it goes before the answer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_server.release();
    // Time for a late answer to do harm: a report or a saved file would show in the checks below.
    QTest::qWait(100);
    QCOMPARE(countKind("show"), shows);
    QVERIFY(!QFileInfo::exists(KCorvelCfgParser::resourceDir(kPosition) + "/held.png"));
}

// A change of the account asks the service again, and the rules may show the banner again.
void TestKPreviewBottomBanner::accountChangeAsksAgain()
{
    // No days to wait, so the close below does not block the banner on the same day, and the limit
    // of 3 leaves a show for the second time.
    QVERIFY(writeCorvelConfig(kPosition, {bannerItem(7, 3, 0, 1, arcpaneFor("/b/banner.png"))}));
    Page page;
    QTRY_VERIFY(page.banner->isVisible());
    QTest::mouseClick(page.banner->findChild<QPushButton *>(), Qt::LeftButton);
    QVERIFY(!page.banner->isVisible());
    const int requests = countKind("request");
    QVERIFY(writeAccounts({account("b", 1, true)}, "b"));
    // Waits for the new request first, so that the banner seen next is the result of asking again.
    QTRY_VERIFY(countKind("request") > requests);
    QTRY_VERIFY(page.banner->isVisible());
}

int main(int argc, char **argv)
{
    return runInSuite<TestKPreviewBottomBanner>(argc, argv);
}
#include "tst_kpreviewbottombanner.moc"
