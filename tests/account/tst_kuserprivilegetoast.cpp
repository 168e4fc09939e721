#include "accounttestsupport.h"
#include "kdrawhelper.h"
#include "klitelabel.h"
#include "klitestyle.h"
#include "ktoasttextlable.h"
#include "kuserprivilegetoast.h"
#include "membershipfixture.h"

#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace membershiptest;

namespace {

CorvelConfig textRecord(const QString &text, const QString &color)
{
    CorvelConfig config;
    config.text = text;
    config.textColor = color;
    return config;
}

// Fills the bubble with a two-part text and pops it up at the anchor; false when it is not shown.
bool popUpFilled(KUserPrivilegeToast &toast, const QPoint &anchor)
{
    toast.setConfig(textRecord("Get VIP*now", "rgba(255,0,0,1)"));
    toast.popupAt(anchor);
    return QTest::qWaitForWindowExposed(&toast);
}

KToastTextLable *textOf(KUserPrivilegeToast &toast)
{
    return toast.findChild<KToastTextLable *>();
}

// Runs this test function again in a child at another screen resolution, on the off-screen
// platform, where windows blend: the bubble has its shape and shadow there.
bool runAtDpi(const char *function, const QByteArray &dpi)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_FONT_DPI", QString::fromLatin1(dpi));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
    return child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit
        && child.exitCode() == 0;
}

} // namespace

// The membership bubble at 100 % scale (the test runs at 96 dpi): its text table, width,
// placement, arrow and shape, and a click on its text.
class TestKUserPrivilegeToast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textTable_data();
    void textTable();
    void malformedColour();
    void placement();
    void shapeAt200();
    void opaqueWithoutBlending();
    void clickOnText();
};

void TestKUserPrivilegeToast::initTestCase()
{
    QVERIFY(useThemePackage(this));
    QVERIFY(accounttest::installLauncherRecorder());
}

void TestKUserPrivilegeToast::textTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("colorPart"); // null: the coloured label is hidden
    QTest::addColumn<QString>("plainPart"); // null: the plain label is hidden
    QTest::addColumn<QString>("measured"); // null: no width is fixed
    QTest::addColumn<bool>("content");
    const QString red = "rgba(255,0,0,1)";
    QTest::newRow("X*Y") << "Get VIP*now" << red << "Get VIP"
                         << "now"
                         << "Get VIPnow" << true;
    QTest::newRow("Y") << "Renew" << red << QString() << "Renew"
                       << "Renew" << true;
    QTest::newRow("Y*") << "Renew*" << red << QString() << "Renew"
                        << "Renew" << true;
    QTest::newRow("*Y") << "*Renew" << red << QString() << "Renew"
                        << "Renew" << true;
    QTest::newRow("X*Y*Z") << "Get*VIP*now" << red << "Get"
                           << "VIP"
                           << "GetVIPnow" << true;
    QTest::newRow("a lone *: nothing to show, no content")
        << "*" << red << QString() << QString() << "" << false;
    QTest::newRow("empty colour") << "Get VIP*now"
                                  << "" << QString() << QString() << QString() << false;
}

void TestKUserPrivilegeToast::textTable()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(QString, colorPart);
    QFETCH(QString, plainPart);
    QFETCH(QString, measured);
    QFETCH(bool, content);
    QWidget badge;
    KUserPrivilegeToast toast(&badge);
    toast.setConfig(textRecord(text, color));
    QCOMPARE(toast.hasContent(), content);
    KLiteLabel *coloured = textOf(toast)->colorPartLabel();
    KLiteLabel *plain = textOf(toast)->plainPartLabel();
    QCOMPARE(!coloured->isHidden() && !colorPart.isNull(), !colorPart.isNull());
    if (!colorPart.isNull()) {
        QCOMPARE(coloured->text(), colorPart);
        QCOMPARE(coloured->palette().color(QPalette::WindowText), QColor(Qt::red));
    } else if (!text.isEmpty() && !color.isEmpty()) {
        QVERIFY(coloured->isHidden());
    }
    if (!plainPart.isNull()) {
        QVERIFY(!plain->isHidden());
        QCOMPARE(plain->text(), plainPart);
    } else if (!color.isEmpty()) {
        QVERIFY(plain->isHidden());
    }
    if (measured.isNull()) {
        QCOMPARE(toast.minimumWidth(), 0);
        return;
    }
    const int width
        = int(KLiteStyle::dpiScaled(54) + toast.fontMetrics().horizontalAdvance(measured));
    QCOMPARE(toast.minimumWidth(), width);
    QCOMPARE(toast.maximumWidth(), width);
}

// A colour that does not read leaves the coloured part's palette as it was.
void TestKUserPrivilegeToast::malformedColour()
{
    QWidget badge;
    KUserPrivilegeToast toast(&badge);
    KLiteLabel *coloured = textOf(toast)->colorPartLabel();
    const QColor before = coloured->palette().color(QPalette::WindowText);
    toast.setConfig(textRecord("Get VIP*now", "rgba(1,2,3)"));
    QVERIFY(toast.hasContent());
    QCOMPARE(coloured->text(), QString("Get VIP"));
    QCOMPARE(coloured->palette().color(QPalette::WindowText), before);

    toast.clearContent();
    QVERIFY(!toast.hasContent());
    QVERIFY(coloured->isHidden());
    QVERIFY(textOf(toast)->plainPartLabel()->isHidden());
}

// 1000 - (200 - 64 / 2) = 832; the margins leave room for the shadow and the arrow.
void TestKUserPrivilegeToast::placement()
{
    QWidget badge;
    badge.setFixedWidth(64);
    KUserPrivilegeToast toast(&badge);
    QCOMPARE(toast.layout()->contentsMargins(), QMargins(27, 12, 27, 34));
    toast.setConfig(textRecord("Get VIP*now", "rgba(255,0,0,1)"));
    toast.setFixedWidth(200);
    toast.popupAt(QPoint(1000, 300));
    QVERIFY(QTest::qWaitForWindowExposed(&toast));
    QCOMPARE(toast.geometry().topLeft(), QPoint(832, 300));
    QVERIFY(toast.windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(toast.windowFlags().testFlag(Qt::FramelessWindowHint));

    // r = 2, d = 1: the base spans px - 4 to px + 4, the tip reaches the strip's top.
    const QPainterPath arrow = toast.arrowPath(QRect(15, 0, 170, 4));
    QCOMPARE(arrow.boundingRect(), QRectF(1000 - 832 - 4, 0, 8, 4));
    saveScreenshot({&toast}, "membership_bubble");
}

// The strip above the body is the arrow's scaled height, at every scale: at 200 % the
// body begins 8 pixels down, right under the strip.
void TestKUserPrivilegeToast::shapeAt200()
{
    if (qgetenv("QT_FONT_DPI") != "192") {
        QVERIFY(runAtDpi("shapeAt200", "192"));
        return;
    }
    QWidget badge;
    badge.setFixedWidth(128);
    KUserPrivilegeToast toast(&badge);
    QVERIFY(popUpFilled(toast, QPoint(1200, 300)));
    const QImage picture = toast.grab().toImage();
    QVERIFY(picture.pixelColor(50, 12).alpha() > 200);
    QVERIFY(picture.pixelColor(50, 4).alpha() < 40);
}

// Without a compositing manager (Xvfb) the bubble is an opaque box without a shadow: on the
// screen the room of the shadow and of the arrow shows the bubble's fill, not black.
void TestKUserPrivilegeToast::opaqueWithoutBlending()
{
    if (KDrawHelper::canBlendWindows())
        QSKIP("the display blends windows");
    QWidget badge;
    badge.setFixedWidth(64);
    KUserPrivilegeToast toast(&badge);
    QVERIFY(popUpFilled(toast, QPoint(1000, 300)));
    const QColor fill = KDrawHelper::getColorFromTheme("CommonThemePalette", "qd-color-fill-base",
                                                       QColor(), true);
    QVERIFY(fill.isValid());
    const int w = toast.width();
    const int h = toast.height();
    // The left and right shadow, below the body, and the arrow's strip beside the arrow.
    const QList<QPoint> outside{{3, h / 2}, {w - 4, h / 2}, {w / 2, h - 4}, {20, 2}};
    QImage screen;
    const auto showsFill = [&] {
        screen
            = QGuiApplication::primaryScreen()->grabWindow(0, toast.x(), toast.y(), w, h).toImage();
        for (const QPoint &point : outside)
            if (!near(screen.pixelColor(point), fill))
                return false;
        return true;
    };
    const bool shown = QTest::qWaitFor(showsFill);
    saveScreenshot(screen, "membership_bubble_unblended");
    QVERIFY(shown);
}

// The press emits clicked and runs the action; the release closes the bubble.
void TestKUserPrivilegeToast::clickOnText()
{
    QWidget badge;
    badge.setFixedWidth(64);
    KUserPrivilegeToast toast(&badge);
    CorvelConfig config = textRecord("Get VIP*now", "rgba(255,0,0,1)");
    config.mode = CorvelActionLink;
    config.link = "https://example.com/vip";
    toast.setConfig(config);
    toast.popupAt(QPoint(1200, 600));
    QVERIFY(QTest::qWaitForWindowExposed(&toast));
    QSignalSpy clicked(&toast, &KUserPrivilegeToast::clicked);
    const QString record = accounttest::recordLaunches("bubble");
    KLiteLabel *plain = textOf(toast)->plainPartLabel();
    QTest::mousePress(plain, Qt::LeftButton, {}, plain->rect().center());
    QCOMPARE(clicked.count(), 1);
    QVERIFY(toast.isVisible());
    QTest::mouseRelease(plain, Qt::LeftButton, {}, plain->rect().center());
    QVERIFY(!toast.isVisible());
    QVERIFY(toast.hasContent());
    const QStringList argv = accounttest::recordedLaunch(record);
    QVERIFY(
        argv.contains("plugin://pageBrowser?" + QByteArray("https://example.com/vip").toBase64()));

    toast.popupAt(QPoint(1200, 600));
    QTest::mouseClick(textOf(toast), Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!toast.isVisible());
}

int main(int argc, char **argv)
{
    return accounttest::runInSuite<TestKUserPrivilegeToast>(argc, argv);
}

#include "tst_kuserprivilegetoast.moc"
