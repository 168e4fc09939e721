/*
 * Checks design-pixel scaling, shadow geometry, rounded paths, theme lookups and icon loading,
 * largely against fixed numbers. QT_FONT_DPI has to be in place when a process starts, so the
 * scaling tests run this executable again with the variable set and let the child do the
 * comparisons. The theme tests write small skin packages into a temporary folder, select them
 * through a KSkin and then query KDrawHelper, which is not handed the skin; the KSkin therefore
 * has to stay alive during the queries. main() registers the icon resources before the tests run.
 */
#include "kdrawhelper.h"
#include "kfonthelper.h"
#include "kliteskin.h"
#include "klitestyle.h"
#include "kskin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Design-pixel scaling, theme colours and fonts, and icons.
class TestZebliteLook : public QObject
{
    Q_OBJECT

private slots:
    void dpiScaledAt144();
    void dpiScaledAtDpi_data();
    void dpiScaledAtDpi();
    void shadowMargins_data();
    void shadowMargins();
    void shadowPainting();
    void boundPath_data();
    void boundPath();
    void themeColor_data();
    void themeColor();
    void themeFallbacks();
    void themeFont();
    void otherSkinSelected();
    void uiFont();
    void loadIcon_data();
    void loadIcon();
    void fileIcons_data();
    void fileIcons();

private:
    // Runs the current test function, with its data row, again in a process whose screen has
    // the logical DPI dpi; the checks run there.
    static void runAtDpi(const QByteArray &dpi);
    static void writeFile(const QString &path, const QByteArray &text);
    // A base package and a sub-package of the skin "tovizip_white", selected.
    std::unique_ptr<KSkin> makeSkin(const QTemporaryDir &dir);
};

// The child finds QT_FONT_DPI already at the wanted value, so the same test function goes on to
// its checks instead of starting yet another process. Callers must return right after this call,
// because their own process still has the other DPI.
void TestZebliteLook::runAtDpi(const QByteArray &dpi)
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    // QtTest accepts "function:tag" on the command line, so "dpiScaledAtDpi:72" runs that one row
    // and not the whole table.
    if (QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_FONT_DPI", QString::fromLatin1(dpi));
    child.setProcessEnvironment(env);
    // Lets the child's failure messages appear in this process's output; otherwise just the exit
    // code would be left to go by.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    // Also false when the child could not be started or is still running after 60 seconds; in the
    // latter case the QProcess destructor kills it.
    QVERIFY(child.waitForFinished(60000));
    // QtTest's exit code is the number of failed tests, so 0 means that the child's row passed.
    QCOMPARE(child.exitCode(), 0);
}

void TestZebliteLook::writeFile(const QString &path, const QByteArray &text)
{
    // The destructor closes and flushes the file on return, so the text is complete before a skin
    // reads it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

// The packages are written first, then the base package is registered, the skin selected and the
// sub-package added. Returns null if a package is refused, so callers check the pointer before any
// lookup. Callers also declare the folder before the skin, which makes the skin go first when the
// test ends.
std::unique_ptr<KSkin> TestZebliteLook::makeSkin(const QTemporaryDir &dir)
{
    // The entries cover different value forms: a plain colour string, an object with colour and
    // font, and an eight-digit colour. "other_skin" repeats a class with white, so a lookup that
    // strays from the selected skin gives a visibly wrong colour.
    writeFile(dir.filePath("base.thpk"),
              "{\"skins\": {\"tovizip_white\": {"
              " \"CommonThemePalette\": {\"qd-color-background-plate\": \"#F0F0F0\"},"
              " \"KPreviewTree\": {\"text\": {\"color\": \"#80FF0000\", \"font-size\": 14, "
              "\"font-weight\": 700}},"
              " \"KPreviewTreeHoverItem\": {\"background\": \"#102030\"},"
              " \"Overridden\": {\"background\": \"#111111\"}},"
              " \"other_skin\": {\"KPreviewTreeHoverItem\": {\"background\": \"#FFFFFF\"}}}}");
    // "Overridden" also exists in the base package, to show which one wins; "AddonOnly" exists
    // just here. The file's base name is the name passed to addSubPackage() below.
    writeFile(dir.filePath("addon.thpk"),
              "{\"skins\": {\"tovizip_white\": {"
              " \"Overridden\": {\"background\": \"#222222\"}, \"AddonOnly\": {\"border\": "
              "\"#333333\"}}}}");
    // Has to come before setCurrentSkin(), which accepts the skin registered here and refuses
    // another name, as otherSkinSelected() shows.
    KLiteSkin::setDefaultBaseSkinInfo(
        {"tovizip_white", dir.filePath("base.thpk"), "KMeridStyle", "shared.rcc"});
    auto skin = std::make_unique<KSkin>();
    if (!skin->setCurrentSkin("tovizip_white", false))
        return nullptr;
    if (!skin->addSubPackage("addon", dir.path(), ""))
        return nullptr;
    return skin;
}

// Integers truncate toward zero: 3 design pixels at 1.5 are 4 screen pixels.
void TestZebliteLook::dpiScaledAt144()
{
    // True in the process started by the user unless it already has this DPI; the child skips the
    // branch.
    if (qgetenv("QT_FONT_DPI") != "144") {
        runAtDpi("144");
        return;
    }
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 144.0);
    QCOMPARE(KLiteStyle::dpiScaled(4.0), 6.0);
    QCOMPARE(KLiteStyle::dpiScaled(12.0) * 4.0, 72.0);
    QCOMPARE(KLiteStyle::dpiScaledSize(80, 80), QSize(120, 120));
    // 1 * 1.5 is 1.5 and gives 1, and 15 * 1.5 is 22.5 and gives 22; rounding to nearest would
    // give 2 for the width.
    QCOMPARE(KLiteStyle::dpiScaledSize(1, 15), QSize(1, 22));
    QCOMPARE(KLiteStyle::dpiScaledMargins(3, 4, 5, 5), QMargins(4, 6, 7, 7));
    QCOMPARE(KLiteStyle::dpiScaledSize(QSize(80, 15)), QSize(120, 22));
    // A default QSize is -1 x -1, meaning invalid, and has to stay invalid after scaling.
    QCOMPARE(KLiteStyle::dpiScaledSize(QSize()), QSize());
    KDrawHelper::KDrawShadowArgs shadow("KPreviewBottomBanner");
    // The radius is expected in screen pixels from the start: 6.0 is 4 design pixels at 1.5.
    QCOMPARE(shadow.borderRadius, 6.0);
}

void TestZebliteLook::dpiScaledAtDpi_data()
{
    QTest::addColumn<QByteArray>("dpi");
    QTest::addColumn<double>("fifteen");
    QTest::addColumn<int>("seven");
    QTest::addColumn<int>("minusSeven");
    QTest::addColumn<QSize>("size24x7");
    QTest::addColumn<QVector<int>>("margins6x0x6x1");
    // The scale is dpi / 96, here 0.75: 15 gives 11.25, 7 gives 5.25 and so 5, a margin of 6 gives
    // 4.5 and so 4, and a margin of 1 vanishes.
    QTest::newRow("72") << QByteArray("72") << 11.25 << 5 << -5 << QSize(18, 5)
                        << QVector<int>{4, 0, 4, 0};
    QTest::newRow("96") << QByteArray("96") << 15.0 << 7 << -7 << QSize(24, 7)
                        << QVector<int>{6, 0, 6, 1};
    // The scale is 1.25: 24 gives 30, a margin of 6 gives 7.5 and so 7, and a margin of 1 stays 1.
    QTest::newRow("120") << QByteArray("120") << 18.75 << 8 << -8 << QSize(30, 8)
                         << QVector<int>{7, 0, 7, 1};
}

// Whole pixels truncate toward zero: 7 design pixels at 1.25 are 8, -7 are -8.
void TestZebliteLook::dpiScaledAtDpi()
{
    QFETCH(QByteArray, dpi);
    // The row's tag goes along to the child, so the child sees the same dpi value and falls
    // through to the checks.
    if (qgetenv("QT_FONT_DPI") != dpi) {
        runAtDpi(dpi);
        return;
    }
    // Makes sure that the variable really took effect; otherwise the numbers below would be
    // compared at the wrong scale.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), dpi.toDouble());
    QTEST(KLiteStyle::dpiScaled(15.0), "fifteen");
    QTEST(KLiteStyle::dpiScaledInt(7.0), "seven");
    QTEST(KLiteStyle::dpiScaledInt(-7.0), "minusSeven");
    QTEST(KLiteStyle::dpiScaledSize(24, 7), "size24x7");
    const QMargins margins = KLiteStyle::dpiScaledMargins(6, 0, 6, 1);
    QTEST((QVector<int>{margins.left(), margins.top(), margins.right(), margins.bottom()}),
          "margins6x0x6x1");
}

void TestZebliteLook::shadowMargins_data()
{
    QTest::addColumn<QVector<int>>("blurOffsetSpread");
    QTest::addColumn<QVector<int>>("margins");
    QTest::newRow("none") << QVector<int>{0, 0, 0, 0} << QVector<int>{0, 0, 0, 0};
    // Each side is blur plus spread, less the offset on the side the shadow moves away from and
    // plus the offset on the side it moves to: top 4 - 1 = 3, bottom 4 + 1 = 5.
    QTest::newRow("blur 4, down 1") << QVector<int>{4, 0, 1, 0} << QVector<int>{4, 3, 4, 5};
    QTest::newRow("spread 2") << QVector<int>{6, 0, 1, 2} << QVector<int>{8, 7, 8, 9};
    // Left is 2 + 3 = 5 and bottom 2 + 5 = 7. Right would be 2 - 3 = -1 and top 2 - 5 = -3, and
    // both stop at 0 so that the content is not pushed outside the widget.
    QTest::newRow("offset beyond blur") << QVector<int>{2, -3, 5, 0} << QVector<int>{5, 0, 0, 7};
    // Blur and spread add up to -1, which again gives no margin instead of a negative one.
    QTest::newRow("negative spread") << QVector<int>{2, 0, 0, -3} << QVector<int>{0, 0, 0, 0};
}

void TestZebliteLook::shadowMargins()
{
    QFETCH(QVector<int>, blurOffsetSpread);
    QFETCH(QVector<int>, margins);
    KDrawHelper::KDrawShadowArgs shadow("KPreviewBottomBanner");
    // The values go straight into the fields, so they are taken as screen pixels and the row holds
    // at any DPI.
    shadow.blurRadius = blurOffsetSpread[0];
    shadow.offsetX = blurOffsetSpread[1];
    shadow.offsetY = blurOffsetSpread[2];
    shadow.spread = blurOffsetSpread[3];
    const QMargins m = KDrawHelper::contentsMarginsOfShadow(shadow);
    QCOMPARE((QVector<int>{m.left(), m.top(), m.right(), m.bottom()}), margins);
}

// The shadow darkens the band around the content, most near it, and leaves the content.
void TestZebliteLook::shadowPainting()
{
    KDrawHelper::KDrawShadowArgs shadow("KPreviewBottomBanner");
    shadow.blurRadius = 8;
    shadow.offsetY = 2;
    shadow.rect = QRect(0, 0, 100, 60);
    shadow.color = QColor(0, 0, 0, 200);
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        KDrawHelper::drawShadowBorder(&painter, shadow);
    }
    const QMargins m = KDrawHelper::contentsMarginsOfShadow(shadow);
    // 8 at the sides, 8 - 2 = 6 above and 8 + 2 = 10 below, which leaves the content in columns 8
    // to 91 and rows 6 to 49.
    QCOMPARE(m, QMargins(8, 6, 8, 10));
    QCOMPARE(qAlpha(image.pixel(50, 30)), 0);
    // Row 60 - 10 = 50 is the first one below the content, where the shadow has its full alpha of
    // 200.
    const int below = qAlpha(image.pixel(50, 60 - m.bottom()));
    QCOMPARE(below, 200);
    // Rows 50, 56 and 59 lie ever further from the content, so their alpha has to fall in that
    // order.
    QVERIFY(qAlpha(image.pixel(50, 59)) < qAlpha(image.pixel(50, 56)));
    QVERIFY(qAlpha(image.pixel(50, 56)) < below);
    // Row 5, just above the content, is fainter than row 50 because the shadow is shifted down by
    // 2.
    QVERIFY(qAlpha(image.pixel(50, m.top() - 1)) < below);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    // Without a colour: the theme class's, else a soft black.
    shadow.color = QColor();
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        KDrawHelper::drawShadowBorder(&painter, shadow);
    }
    // The exact colour is left open here; the band must be painted at all and the content must
    // stay clear.
    QVERIFY(qAlpha(image.pixel(50, 60 - m.bottom())) > 0);
    QCOMPARE(qAlpha(image.pixel(50, 30)), 0);
}

void TestZebliteLook::boundPath_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<QVector<bool>>("cornerInside");
    const int all = KDrawHelper::AllCorners;
    // The flags follow the order top left, top right, bottom left, bottom right, the same as the
    // probe points in boundPath().
    QTest::newRow("all") << all << QVector<bool>{false, false, false, false};
    QTest::newRow("none") << 0 << QVector<bool>{true, true, true, true};
    QTest::newRow("top") << (KDrawHelper::TopLeft | KDrawHelper::TopRight)
                         << QVector<bool>{false, false, true, true};
    // The cast gives the value the column's declared type; QtTest rejects a row whose value has
    // another type.
    QTest::newRow("bottom right") << int(KDrawHelper::BottomRight)
                                  << QVector<bool>{true, true, true, false};
}

void TestZebliteLook::boundPath()
{
    QFETCH(int, corners);
    QFETCH(QVector<bool>, cornerInside);
    const QRect rect(10, 20, 100, 40);
    const QPainterPath path = KDrawHelper::getBoundPath(rect, 15, corners);
    // One pixel in from each corner of the area 10..110 by 20..60. With radius 15 the arc's centre
    // at the top left is (25, 35), and (11, 21) is about 19.8 away from it, so a rounded corner
    // leaves the point outside.
    const QVector<QPointF> tips{{11, 21}, {109, 21}, {11, 59}, {109, 59}};
    for (int i = 0; i < tips.size(); ++i)
        QCOMPARE(path.contains(tips[i]), cornerInside[i]);
    QVERIFY(path.contains(QPointF(60, 40)));
    QCOMPARE(path.boundingRect(), QRectF(rect));
    // A radius over half the height makes round ends, not a wider curve.
    QCOMPARE(KDrawHelper::getBoundPath(rect, 500, corners).boundingRect(), QRectF(rect));
    // Without a radius every corner is square.
    const QPainterPath square = KDrawHelper::getBoundPath(rect, 0, corners);
    QCOMPARE(square.boundingRect(), QRectF(rect));
    // Holds for each value of corners, so a zero radius overrides the flags.
    QVERIFY(square.contains(QPointF(11, 21)) && square.contains(QPointF(109, 59)));
}

void TestZebliteLook::themeColor_data()
{
    QTest::addColumn<QString>("themeClass");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("includeBase");
    QTest::addColumn<QColor>("expected");
    // Must equal the fallback that themeColor() passes to the lookup, or the last three rows would
    // compare with the wrong colour.
    const QColor fallback(1, 2, 3);
    QTest::newRow("base package") << "KPreviewTreeHoverItem"
                                  << "background" << true << QColor(0x10, 0x20, 0x30);
    QTest::newRow("palette entry")
        << "CommonThemePalette"
        << "qd-color-background-plate" << true << QColor(0xF0, 0xF0, 0xF0);
    // "#80FF0000" is alpha 80 and then red FF, while the QColor constructor takes alpha last. The
    // colour sits in the "color" member of an object instead of being the property's own string.
    QTest::newRow("alpha first, object value") << "KPreviewTree"
                                               << "text" << true << QColor(0xFF, 0, 0, 0x80);
    QTest::newRow("sub-package over base") << "Overridden"
                                           << "background" << true << QColor(0x22, 0x22, 0x22);
    QTest::newRow("sub-package only") << "AddonOnly"
                                      << "border" << false << QColor(0x33, 0x33, 0x33);
    // The class exists in the base package alone, so leaving the base out gives the fallback
    // although the first row finds a colour.
    QTest::newRow("base left out") << "KPreviewTreeHoverItem"
                                   << "background" << false << fallback;
    QTest::newRow("unknown class") << "KPreviewNothing"
                                   << "background" << true << fallback;
    QTest::newRow("unknown property") << "KPreviewTreeHoverItem"
                                      << "border" << true << fallback;
}

void TestZebliteLook::themeColor()
{
    QFETCH(QString, themeClass);
    QFETCH(QString, property);
    QFETCH(bool, includeBase);
    QFETCH(QColor, expected);
    QTemporaryDir dir;
    const auto skin = makeSkin(dir);
    // A null skin means that a package was not accepted; going on would merely test the fallbacks.
    QVERIFY(skin);
    QCOMPARE(KDrawHelper::getColorFromTheme(themeClass, property, QColor(1, 2, 3), includeBase),
             expected);
}

// Without a skin, or with a skin whose package is missing, the fallbacks hold;
// eight-digit fallbacks are read alpha first.
void TestZebliteLook::themeFallbacks()
{
    // Needs a state without a skin: the package from makeSkin() has a text colour for this class
    // and would hide the fallback. "#0D0D0DE5" reads as alpha 0D, red 0D, green 0D, blue E5.
    QCOMPARE(
        KDrawHelper::getColorFromTheme("KPreviewTree", KDrawHelper::Prop_Text, QColor("#0D0D0DE5")),
        QColor(0x0D, 0x0D, 0xE5, 0x0D));
    // This setting is static and stays after the test; makeSkin() registers its own package again
    // before it selects a skin.
    KLiteSkin::setDefaultBaseSkinInfo({"tovizip_white", "/nonexistent/base.thpk", "", ""});
    KSkin skin;
    QVERIFY(!skin.setCurrentSkin("tovizip_white", false));
    QVERIFY(!skin.addSubPackage("missing", "/nonexistent", ""));
    QCOMPARE(KDrawHelper::getColorFromTheme("CommonThemePalette", "qd-color-background-plate",
                                            QColor("#F5F5F5")),
             QColor(0xF5, 0xF5, 0xF5));
    // The fallback font comes back as it was passed, with its size of 11 points unscaled.
    QCOMPARE(KDrawHelper::getFontFromThemeWithDpi("KPreviewTree", KDrawHelper::Prop_Text,
                                                  QFont("Serif", 11)),
             QFont("Serif", 11));
}

void TestZebliteLook::themeFont()
{
    QTemporaryDir dir;
    const auto skin = makeSkin(dir);
    QVERIFY(skin);
    bool found = false;
    const QFont font = KDrawHelper::getFontFromThemeWithDpi("KPreviewTree", KDrawHelper::Prop_Text,
                                                            QFont(), &found);
    QVERIFY(found);
    // The theme's 14 is in design pixels and is scaled to screen pixels, unlike a fallback font.
    QCOMPARE(font.pixelSize(), KLiteStyle::dpiScaledInt(14.0));
    QVERIFY(font.bold());
    // The hover item has a background colour but no font data. found is still true from the first
    // call, so this also shows that the flag is cleared on failure.
    KDrawHelper::getFontFromThemeWithDpi("KPreviewTreeHoverItem", KDrawHelper::Prop_Background,
                                         QFont(), &found);
    QVERIFY(!found);
}

void TestZebliteLook::otherSkinSelected()
{
    QTemporaryDir dir;
    const auto skin = makeSkin(dir);
    QVERIFY(skin);
    // base.thpk does contain "other_skin", so the refusal is about the name and not about a
    // missing entry, and the earlier choice stays in force.
    QVERIFY(!skin->setCurrentSkin("other_skin", false)); // not the default base skin
    QCOMPARE(skin->currentSkin(), QString("tovizip_white"));
}

void TestZebliteLook::uiFont()
{
    QVERIFY(!KFontHelper::uiFontFamily().isEmpty());
    // The factor is static and shared by the later tests, hence the return to 1.0 below. The size
    // is 9 times the factor: 18 at 2.0.
    KLiteStyle::setUIFontScaleFactor(2.0);
    QCOMPARE(KFontHelper::uiFontSize(), 18);
    KLiteStyle::setUIFontScaleFactor(1.0);
    QCOMPARE(KFontHelper::uiFontSize(), 9);
}

void TestZebliteLook::loadIcon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("name") << "testicon" << true;
    QTest::newRow("16x16 set") << "smallicon" << true;
    QTest::newRow("resource path") << ":/icons_svg/testicon.svg" << true;
    QTest::newRow("missing name") << "no_such_icon" << false;
    // A resource path that leads nowhere must give a null icon, just as an unknown name does.
    QTest::newRow("missing path") << ":/icons_svg/no_such_icon.svg" << false;
    QTest::newRow("empty") << "" << false;
}

void TestZebliteLook::loadIcon()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    const QIcon icon = KDrawHelper::loadIcon(name);
    QCOMPARE(icon.isNull(), !exists);
    // A non-null icon may still fail to draw, so a pixmap is requested as well.
    if (exists)
        QVERIFY(!icon.pixmap(16, 16).isNull());
}

void TestZebliteLook::fileIcons_data()
{
    QTest::addColumn<bool>("bySuffix");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("exists");
    QTest::newRow("zip") << true << "zip" << true;
    // The lookup takes the last suffix, so an archive called x.tar.gz is looked up as "gz".
    QTest::newRow("gz of .tar.gz") << true << "gz" << true;
    QTest::newRow("upper-case suffix") << true << "TXT" << true;
    QTest::newRow("unknown suffix") << true << "qqqzz" << false;
    QTest::newRow("empty suffix") << true << "" << false;
    QTest::newRow("folder") << false << "folder" << true;
    QTest::newRow("other") << false << "other" << true;
    QTest::newRow("unknown type") << false << "gadget" << false;
}

void TestZebliteLook::fileIcons()
{
    QFETCH(bool, bySuffix);
    QFETCH(QString, key);
    QFETCH(bool, exists);
    // The rows that expect an icon depend on the desktop's icon theme and are skipped without one;
    // the rows that expect none still run.
    if (exists && QIcon::fromTheme("folder").isNull()
        && KDrawHelper::loadFileIconByType("folder", false, false).isNull())
        QSKIP("no desktop icon theme with file icons is installed");
    // Uncached first and cached second: both ways must agree on whether there is an icon.
    for (bool cached : {false, true}) {
        const QIcon icon = bySuffix ? KDrawHelper::loadFileIconBySuffix(key, false, cached)
                                    : KDrawHelper::loadFileIconByType(key, false, cached);
        QCOMPARE(icon.isNull(), !exists);
        if (exists) {
            const QSize small = KLiteStyle::dpiScaledSize(16, 16);
            // QIcon may return a smaller pixmap than requested, so the exact size shows that a
            // picture of at least 16 design pixels is available.
            QCOMPARE(icon.pixmap(small).size(), small);
        }
    }
}

// The command line is passed on to qExec(), which is how the child started by runAtDpi() learns
// which function and row to run. The QApplication must exist before fonts, pixmaps and screens are
// used.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(zeblite_icons);
    TestZebliteLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zeblitelook.moc"
