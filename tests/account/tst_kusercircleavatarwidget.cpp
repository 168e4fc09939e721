#include "accountactions.h"
#include "accounttestsupport.h"
#include "klitestyle.h"
#include "kprivilegeresource.h"
#include "kusercircleavatarwidget.h"
#include "membershipfixture.h"

#include <QCursor>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace membershiptest;

namespace {

const char *const position = "FGWYOEZBZF4247";

// The user panel's sizes: 48 wide, the circle 40, the badge 24.
const QSize widgetSize(48, 48);

QJsonObject statusItem(const QString &mkKey, const QString &halo, const QString &badge)
{
    const QJsonObject card{
        {"sub_material_head_circle", QJsonObject{{"syn_head_circle", halo}}},
        {"badge",
         QJsonObject{{"sub_material_icon", QJsonObject{{"syn_icon_light_normal", badge}}}}}};
    return {{"mk_key", mkKey}, {"mian_card", card}};
}

QJsonObject panelItem(const QString &mkKey, const QString &halo, const QString &badge,
                      const QJsonObject &action = QJsonObject())
{
    const QJsonObject panel{{"sub_material_head_circle", QJsonObject{{"syn_head_circle", halo}}},
                            {"sub_material_badge", QJsonObject{{"syn_icon_light_normal", badge}}},
                            {"avatar_url", action}};
    QJsonObject item{
        {"mian_card", QJsonObject{{"identity_panel", QJsonObject{{"userinfopanel", panel}}}}}};
    if (!mkKey.isNull())
        item.insert("mk_key", mkKey);
    return item;
}

QPixmap iconPixmap(const QString &path, int side)
{
    return QIcon(path).pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
}

} // namespace

// The circle avatar under Xvfb: the account's picture or the default one, halo and badge
// from both parsers and the enterprise pictures, the veil, clicks and the click report.
class TestKUserCircleAvatarWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void picture_data();
    void picture();
    void haloAndBadge_data();
    void haloAndBadge();
    void itemThroughService();
    void enterprisePictures();
    void veilWhileHovered();
    void clickReports_data();
    void clickReports();
    void clickActs();
    void deletedByClickReceiver();

private:
    void showAvatar();
    // One logged-in personal account with the avatar file.
    static bool logIn(const QString &avatarFile);
    QColor pixel(int x, int y);
    int side() const;

    MaterialServer materials;
    QTemporaryDir files;
    QScopedPointer<QWidget> window;
    KUserCircleAvatarWidget *avatar = nullptr;
    QImage defaultLook;
};

void TestKUserCircleAvatarWidget::showAvatar()
{
    window.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
    window->setFixedSize(200, 100);
    window->move(1000, 300);
    avatar = new KUserCircleAvatarWidget(window.data());
    avatar->setSizes(KLiteStyle::dpiScaledSize(48, 48), KLiteStyle::dpiScaledSize(40, 40),
                     KLiteStyle::dpiScaledSize(24, 24));
    avatar->move(20, 20);
    QCursor::setPos(1500, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
}

bool TestKUserCircleAvatarWidget::logIn(const QString &avatarFile)
{
    QJsonObject account = accounttest::account("a1", 1, true);
    account.insert("avatar", avatarFile);
    return accounttest::writeAccounts(QJsonArray{account}, "a1");
}

QColor TestKUserCircleAvatarWidget::pixel(int x, int y)
{
    return colorAt(avatar, QPoint(x, y));
}

int TestKUserCircleAvatarWidget::side() const
{
    return avatar->width();
}

void TestKUserCircleAvatarWidget::initTestCase()
{
    QVERIFY(materials.start());
    QVERIFY(accounttest::installLauncherRecorder());
    QVERIFY(!isAccountLoggedIn());
    showAvatar();
    avatar->updateAvatar();
    defaultLook = avatar->grab().toImage();
    QVERIFY(!defaultLook.isNull());
    saveScreenshot({window.data()}, "avatar_plain");
}

void TestKUserCircleAvatarWidget::cleanup()
{
    window.reset();
    QVERIFY(accounttest::writeAccounts(QJsonArray(), QString()));
    QTRY_VERIFY(!currentAccount());
}

void TestKUserCircleAvatarWidget::picture_data()
{
    QTest::addColumn<int>("file"); // 0 none, 1 missing, 2 not a picture, 3 a picture
    QTest::addColumn<bool>("defaultPicture");
    QTest::newRow("logged out") << 0 << true;
    QTest::newRow("missing avatar file") << 1 << true;
    QTest::newRow("file that is no picture") << 2 << true;
    QTest::newRow("the account's picture") << 3 << false;
}

void TestKUserCircleAvatarWidget::picture()
{
    QFETCH(int, file);
    QFETCH(bool, defaultPicture);
    const QString path = files.filePath(QString("avatar%1.png").arg(file));
    if (file == 2) {
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("no picture here");
    } else if (file == 3) {
        QVERIFY(accounttest::writePicture(path, QSize(40, 40), Qt::green));
    }
    if (file > 0) {
        QVERIFY(logIn(path));
        QTRY_VERIFY(isAccountLoggedIn());
    }
    showAvatar();
    avatar->updateAvatar();
    const QImage look = avatar->grab().toImage();
    QCOMPARE(look == defaultLook, defaultPicture);
    if (!defaultPicture)
        QVERIFY(near(look.pixelColor(side() / 2, side() / 2), Qt::green));
}

void TestKUserCircleAvatarWidget::haloAndBadge_data()
{
    QTest::addColumn<bool>("panelParser");
    QTest::newRow("tool-bar parser") << false;
    QTest::newRow("panel parser") << true;
}

void TestKUserCircleAvatarWidget::haloAndBadge()
{
    QFETCH(bool, panelParser);
    showAvatar();
    avatar->updateAvatar();
    const QString halo = materials.picture(QSize(48, 48), Qt::red);
    const QString badge = materials.picture(QSize(24, 24), Qt::blue);
    if (panelParser)
        avatar->setUserInfoCorvelCfg(panelItem("mk-av", halo, badge));
    else
        avatar->setStatusCorvelCfg(statusItem("mk-av", halo, badge));
    QTRY_VERIFY(near(pixel(1, side() / 2), Qt::red));
    QVERIFY(near(pixel(side() - 2, side() - 2), Qt::blue));
    QCOMPARE(pixel(side() / 2, side() / 4), defaultLook.pixelColor(side() / 2, side() / 4));
    if (!panelParser)
        saveScreenshot({window.data()}, "avatar_halo_badge");

    // A badge key that is missing takes the badge away; the halo stays.
    if (panelParser)
        avatar->setUserInfoCorvelCfg(panelItem("mk-av", halo, ""));
    else
        avatar->setStatusCorvelCfg(statusItem("mk-av", halo, ""));
    QTRY_VERIFY(!near(pixel(side() - 2, side() - 2), Qt::blue));
    QVERIFY(near(pixel(1, side() / 2), Qt::red));
}

// As the user-status area hands it over: the first item of the service's answer.
void TestKUserCircleAvatarWidget::itemThroughService()
{
    showAvatar();
    const QString halo = materials.picture(QSize(48, 48), Qt::red);
    QVERIFY(accounttest::writeCorvelConfig(
        position, QJsonArray{statusItem("mk-service", halo, materials.missingPicture())}));
    QVERIFY(KPrivilegeResource::getCorvelConfigAsync(
        position, "arcpane", avatar,
        [this](CorvelStatus status, const QList<QJsonObject> &items) {
            if (status == CorvelSuccess && !items.isEmpty())
                avatar->setStatusCorvelCfg(items.first());
        },
        false, 500, {}, true));
    QTRY_VERIFY(near(pixel(1, side() / 2), Qt::red));
}

void TestKUserCircleAvatarWidget::enterprisePictures()
{
    showAvatar();
    avatar->updateAvatar();
    avatar->setHaloAndBadge(iconPixmap(":/icons_svg/preview_enterprisehalo.svg", side()),
                            iconPixmap(":/icons_svg/preview_enterprisebadge.svg", side() / 2));
    const QColor ring = pixel(1, side() / 2);
    QVERIFY(ring.alpha() > 200 && ring.blue() > ring.red() + 60);
    // Left of the badge's glyph, inside its blue disc.
    const QColor corner = pixel(side() / 2 + side() / 12, side() - side() / 4);
    QVERIFY(corner.alpha() > 200 && corner.blue() > corner.red() + 60);
    saveScreenshot({window.data()}, "avatar_enterprise");

    avatar->setHaloAndBadge(QPixmap(), QPixmap());
    QCOMPARE(avatar->grab().toImage(), defaultLook);
}

// A dark veil and the pointing hand while the pointer is over it.
void TestKUserCircleAvatarWidget::veilWhileHovered()
{
    showAvatar();
    avatar->updateAvatar();
    const QPoint centre(side() / 2, side() / 2);
    QCursor::setPos(avatar->mapToGlobal(centre));
    QTRY_VERIFY(avatar->underMouse());
    const QColor veiled = pixel(centre.x(), centre.y());
    const QColor plain = defaultLook.pixelColor(centre);
    QVERIFY(veiled.lightness() < plain.lightness() - 20);
    QCOMPARE(avatar->cursor().shape(), Qt::PointingHandCursor);
    saveScreenshot({window.data()}, "avatar_hovered");
    QCursor::setPos(window->mapToGlobal(QPoint(150, 80)));
    QTRY_VERIFY(!avatar->underMouse());
    QCOMPARE(avatar->grab().toImage(), defaultLook);
    QCOMPARE(avatar->cursor().shape(), Qt::ArrowCursor);
}

void TestKUserCircleAvatarWidget::clickReports_data()
{
    QTest::addColumn<bool>("panelParser");
    QTest::addColumn<QString>("mkKey");
    QTest::addColumn<bool>("reported");
    QTest::newRow("panel with a key") << true << "mk-click" << true;
    QTest::newRow("panel without a key") << true << QString() << false;
    QTest::newRow("tool bar with a key") << false << "mk-click" << false;
}

// Press inside, release outside: a click; the report only with the panel's key.
void TestKUserCircleAvatarWidget::clickReports()
{
    QFETCH(bool, panelParser);
    QFETCH(QString, mkKey);
    QFETCH(bool, reported);
    showAvatar();
    if (panelParser)
        avatar->setUserInfoCorvelCfg(panelItem(mkKey, "", ""));
    else
        avatar->setStatusCorvelCfg(statusItem(mkKey, "", ""));
    QSignalSpy clicked(avatar, &KUserCircleAvatarWidget::clicked);
    const int before = reports("click").size();
    QTest::mousePress(avatar, Qt::LeftButton, {}, QPoint(side() / 2, side() / 2));
    QTest::mouseRelease(avatar, Qt::LeftButton, {}, QPoint(side() + 100, side() + 40));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(reports("click").size(), before + (reported ? 1 : 0));
    if (reported) {
        const QJsonObject report = reports("click").last();
        QCOMPARE(report.value("position").toString(), QString(position));
        QCOMPARE(report.value("element").toString(), QString("id_card_avatar"));
        QCOMPARE(report.value("params").toObject(), reportParams(mkKey, "id_card"));
    }
    QTest::mouseRelease(avatar, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(clicked.count(), 1);
}

void TestKUserCircleAvatarWidget::clickActs()
{
    showAvatar();
    const QJsonObject link{{"avatar_url_mode", "link"}, {"link", "https://example.com/me"}};
    avatar->setUserInfoCorvelCfg(panelItem("mk-act", "", "", link));
    const QString record = accounttest::recordLaunches("avatar");
    QTest::mouseClick(avatar, Qt::LeftButton, {}, QPoint(side() / 2, side() / 2));
    const QStringList argv = accounttest::recordedLaunch(record);
    QVERIFY(
        argv.contains("plugin://pageBrowser?" + QByteArray("https://example.com/me").toBase64()));
}

// A receiver that deletes the avatar on its click leaves nothing to touch it.
void TestKUserCircleAvatarWidget::deletedByClickReceiver()
{
    showAvatar();
    avatar->setUserInfoCorvelCfg(panelItem("mk-gone", "", ""));
    QPointer<KUserCircleAvatarWidget> guard(avatar);
    connect(avatar, &KUserCircleAvatarWidget::clicked, this, [this] { delete avatar; });
    const int before = reports("click").size();
    QTest::mouseClick(avatar, Qt::LeftButton, {}, QPoint(side() / 2, side() / 2));
    QVERIFY(guard.isNull());
    QCOMPARE(reports("click").size(), before);
}

int main(int argc, char **argv)
{
    return accounttest::runInSuite<TestKUserCircleAvatarWidget>(argc, argv);
}

#include "tst_kusercircleavatarwidget.moc"
