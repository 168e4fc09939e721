#include "accounttestsupport.h"
#include "kcorvelcfgparser.h"
#include "khttptestserver.h"
#include "klitestyle.h"
#include "launchrecords.h"
#include "vrx/dirs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QtTest>

using namespace accounttest;

namespace {

// A promotion widget on the mix-in that records what it is given.
class KTestCorvelWidget : public QWidget, public KCorvelCfgParser
{
public:
    void requestResources() override
    {
        requestMaterials(this, QStringLiteral("TESTPOSITION"));
    }
    void applyResources() override
    {
        applied.append(values);
        ++*appliedTotal;
    }

    QList<QStringList> applied;
    int *appliedTotal = nullptr;
};

QRgb pixelOf(const QPixmap &pixmap)
{
    return pixmap.toImage().pixel(0, 0);
}

} // namespace

class TestKCorvelCfgParser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void payString_data();
    void payString();
    void payWithoutSdk();
    void link_data();
    void link();
    void productName_data();
    void productName();
    void resourceDir();
    void loadPixmap();
    void decodedOnce_data();
    void decodedOnce();
    void createStateIcon();
    void colorFromRgba_data();
    void colorFromRgba();
    void materialRequest();
    void widgetGoneWhileDownloading();

private:
    KHttpTestServer m_server;
    int m_appliedTotal = 0;
};

void TestKCorvelCfgParser::initTestCase()
{
    QVERIFY(m_server.start());
    QVERIFY(installLauncherRecorder());
    // Fixed for the process by the first resourceDir.
    setRemoteValue("PluginPlatformProductName", "value", "first_word");
    QVERIFY(KCorvelCfgParser::resourceDir("FIRST").contains("/first_word/"));
}

void TestKCorvelCfgParser::payString_data()
{
    QTest::addColumn<QStringList>("fields"); // csource, position, component, payconfig, mk, sku
    QTest::addColumn<QString>("pay");
    const QString mk = QString::fromLatin1(QByteArray(R"({"mk_key":"M7"})").toBase64());
    QTest::newRow("bare") << QStringList{"abc", "P1", "", "", "", ""}
                          << "abc&position=P1&component=&payconfig=";
    QTest::newRow("all parts") << QStringList{"abc", "P1", "C", "cfg", "M7", "sku9"}
                               << "abc&position=P1&component=C&payconfig=cfg&biz_content=" + mk
            + "&sku_key=sku9";
    QTest::newRow("sku only") << QStringList{"a", "p", "", "", "", "s"}
                              << "a&position=p&component=&payconfig=&sku_key=s";
    QTest::newRow("markers in values stay") << QStringList{"%2%3", "%4", "%1", "x", "", ""}
                                            << "%2%3&position=%4&component=%1&payconfig=x";
}

// The pay panel gets the pay string through the account SDK.
void TestKCorvelCfgParser::payString()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, pay);
    setAccountSdkEnabled(true);
    const int before = accountRequests().size();
    KTestCorvelWidget widget;
    widget.appliedTotal = &m_appliedTotal;
    CorvelConfig config;
    config.mode = CorvelActionPay;
    config.csource = fields[0];
    config.position = fields[1];
    config.component = fields[2];
    config.payconfig = fields[3];
    config.mkKey = fields[4];
    config.skuKey = fields[5];
    widget.setConfig(config);
    widget.doAction(&widget);
    const QList<QJsonObject> requests = accountRequests();
    QCOMPARE(requests.size(), before + 1);
    QCOMPARE(requests.last(),
             (QJsonObject{{"request", "upgradeMember"},
                          {"map", QJsonObject{{"src", "corvelhelper"}, {"csource", pay}}}}));
}

void TestKCorvelCfgParser::payWithoutSdk()
{
    setAccountSdkEnabled(false);
    const int before = accountRequests().size();
    KTestCorvelWidget widget;
    widget.appliedTotal = &m_appliedTotal;
    CorvelConfig config;
    config.mode = CorvelActionPay;
    config.csource = "abc";
    widget.setConfig(config);
    widget.doAction(&widget);
    QCOMPARE(accountRequests().size(), before);
    setAccountSdkEnabled(true);
}

void TestKCorvelCfgParser::link_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("launched");
    QTest::newRow("link") << int(CorvelActionLink) << "https://example.com/vip?a=1&b=%20" << true;
    QTest::newRow("refused link") << int(CorvelActionLink) << "file:///etc/passwd" << false;
    QTest::newRow("no action") << int(CorvelActionNone) << "https://example.com/" << false;
    QTest::newRow("unknown mode") << 7 << "https://example.com/" << false;
}

// A link opens in the page browser with the three-argument command line, in every mode.
void TestKCorvelCfgParser::link()
{
    QFETCH(int, mode);
    QFETCH(QString, link);
    QFETCH(bool, launched);
    QSettings(vrx::dirs::settingsFile("suite.ini"), QSettings::IniFormat)
        .setValue("product/independentMode", true);
    const QString record = recordLaunches(QTest::currentDataTag());
    const int launches = loggedLaunches().size();
    KTestCorvelWidget widget;
    widget.appliedTotal = &m_appliedTotal;
    CorvelConfig config;
    config.mode = mode;
    config.link = link;
    widget.setConfig(config);
    widget.doAction(&widget);
    if (!launched) {
        QCOMPARE(loggedLaunches().size(), launches);
        return;
    }
    QCOMPARE(recordedLaunch(record),
             (QStringList{vrx::dirs::launchExePath(), "/meridian",
                          "plugin://pageBrowser?" + QString::fromLatin1(link.toUtf8().toBase64()),
                          "/:showtofront"}));
}

void TestKCorvelCfgParser::productName_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("word");
    QTest::newRow("unset") << QString() << "tovi";
    QTest::newRow("plain") << "office_2-X"
                           << "office_2-X";
    QTest::newRow("climbing") << ".."
                              << "tovi";
    QTest::newRow("separator") << "a/b"
                               << "tovi";
    QTest::newRow("backslash") << "a\\b"
                               << "tovi";
    QTest::newRow("space") << "a b"
                           << "tovi";
}

void TestKCorvelCfgParser::productName()
{
    QFETCH(QString, remote);
    QFETCH(QString, word);
    setRemoteValue("PluginPlatformProductName", "value", remote);
    QCOMPARE(KCorvelCfgParser::productName(), word);
}

// The folder is made with its parents; the product word stays the one of the first call.
void TestKCorvelCfgParser::resourceDir()
{
    setRemoteValue("PluginPlatformProductName", "value", "later");
    const QString dir = KCorvelCfgParser::resourceDir("AUTOYPCYLYMTST2830");
    QCOMPARE(dir,
             vrx::dirs::halvaneHome()
                 + "/first_word/addons/data/win-i386/kcorvelhelper/AUTOYPCYLYMTST2830");
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(!QFileInfo::exists(vrx::dirs::halvaneHome() + "/later"));
    QCOMPARE(KCorvelCfgParser::resourceDir("../escape"), QString());
    QCOMPARE(KCorvelCfgParser::resourceDir(""), QString());
}

void TestKCorvelCfgParser::loadPixmap()
{
    const QString home = vrx::dirs::halvaneHome();
    QVERIFY(writePicture(home + "/p/own.png", QSize(30, 10), Qt::red));
    // The icon never enlarges a raster picture.
    QCOMPARE(KCorvelCfgParser::loadPixmap(home + "/p/own.png", QSize()).size(),
             KLiteStyle::dpiScaledSize(30, 10).boundedTo(QSize(30, 10)));
    const QPixmap sized = KCorvelCfgParser::loadPixmap(home + "/p/own.png", QSize(12, 4));
    QCOMPARE(sized.size(), QSize(12, 4));
    QCOMPARE(QColor(pixelOf(sized)), QColor(Qt::red));
    QVERIFY(KCorvelCfgParser::loadPixmap(home + "/p/missing.png", QSize()).isNull());
    QFile text(home + "/p/text.png");
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture") > 0);
    text.close();
    QVERIFY(KCorvelCfgParser::loadPixmap(text.fileName(), QSize(4, 4)).isNull());
    // A picture too large to be a material is refused before it is decoded.
    QVERIFY(writePicture(home + "/p/huge.png", QSize(5000, 2), Qt::red));
    QVERIFY(KCorvelCfgParser::loadPixmap(home + "/p/huge.png", QSize()).isNull());
}

void TestKCorvelCfgParser::decodedOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::newRow("png") << "pic.png" << pictureBytes(QSize(8, 8), Qt::red)
                         << pictureBytes(QSize(8, 8), Qt::green);
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                           "<rect width=\"8\" height=\"8\" fill=\"%1\"/></svg>";
    QTest::newRow("svg") << "pic.svg" << QByteArray(svg).replace("%1", "#ff0000")
                         << QByteArray(svg).replace("%1", "#00ff00");
}

// A picture is decoded once per version of its file: every later pane gets the same pixmap,
// and a replaced file is read anew.
void TestKCorvelCfgParser::decodedOnce()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    const QString path = vrx::dirs::halvaneHome() + "/decoded/" + name;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(first) == first.size());
    file.close();
    const QPixmap shown = KCorvelCfgParser::loadPixmap(path, QSize(8, 8));
    QCOMPARE(QColor(pixelOf(shown)), QColor(Qt::red));
    QCOMPARE(KCorvelCfgParser::loadPixmap(path, QSize(8, 8)).cacheKey(), shown.cacheKey());

    const QDateTime modified = QFileInfo(path).lastModified();
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(second) == second.size());
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified.addSecs(2), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QColor(pixelOf(KCorvelCfgParser::loadPixmap(path, QSize(8, 8)))), QColor(Qt::green));
}

void TestKCorvelCfgParser::createStateIcon()
{
    const QString home = vrx::dirs::halvaneHome();
    QVERIFY(writePicture(home + "/s/pressed.png", QSize(4, 4), Qt::red));
    QVERIFY(writePicture(home + "/s/hover.png", QSize(4, 4), Qt::green));
    QVERIFY(writePicture(home + "/s/normal.png", QSize(4, 4), Qt::blue));
    const QStringList paths{home + "/s/pressed.png", home + "/s/hover.png", home + "/s/normal.png"};
    const QIcon icon = KCorvelCfgParser::createStateIcon(paths, QSize(4, 4));
    QCOMPARE(QColor(pixelOf(icon.pixmap(QSize(4, 4), QIcon::Selected))), QColor(Qt::red));
    QCOMPARE(QColor(pixelOf(icon.pixmap(QSize(4, 4), QIcon::Active))), QColor(Qt::green));
    QCOMPARE(QColor(pixelOf(icon.pixmap(QSize(4, 4), QIcon::Normal))), QColor(Qt::blue));
    QVERIFY(KCorvelCfgParser::createStateIcon(paths.mid(1), QSize(4, 4)).isNull());
    QVERIFY(KCorvelCfgParser::createStateIcon(paths + paths, QSize(4, 4)).isNull());
}

void TestKCorvelCfgParser::colorFromRgba_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("half alpha") << "rgba(255,0,0,0.5)" << QColor(255, 0, 0, 127);
    QTest::newRow("spaces") << "rgba(1, 2, 3, 1)" << QColor(1, 2, 3, 255);
    QTest::newRow("fractions truncate") << "rgba(1.9,2.5,-0.5,0.999)" << QColor(1, 2, 0, 254);
    QTest::newRow("not a number reads 0") << "rgba(x,2,3,1)" << QColor(0, 2, 3, 255);
    QTest::newRow("empty alpha") << "rgba(1,2,3,)" << QColor(1, 2, 3, 0);
    QTest::newRow("three parts") << "rgba(1,2,3)" << QColor();
    QTest::newRow("five parts") << "rgba(1,2,3,1,1)" << QColor();
    QTest::newRow("empty") << "" << QColor();
    QTest::newRow("over 255") << "rgba(256,0,0,1)" << QColor();
    QTest::newRow("negative") << "rgba(-1,0,0,1)" << QColor();
    QTest::newRow("alpha over 1") << "rgba(0,0,0,1.01)" << QColor();
    QTest::newRow("huge") << "rgba(1e300,0,0,1)" << QColor();
    QTest::newRow("huge alpha") << "rgba(0,0,0,1e300)" << QColor();
    QTest::newRow("infinite") << "rgba(inf,0,0,1)" << QColor();
    QTest::newRow("not a number") << "rgba(nan,0,0,1)" << QColor();
    QTest::newRow("negative infinite alpha") << "rgba(0,0,0,-inf)" << QColor();
}

void TestKCorvelCfgParser::colorFromRgba()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    const QColor result = KCorvelCfgParser::colorFromRgba(text);
    QCOMPARE(result.isValid(), color.isValid());
    if (color.isValid())
        QCOMPARE(result.rgba(), color.rgba());
}

// One file per material key in order, "" for one that failed; then applyResources.
void TestKCorvelCfgParser::materialRequest()
{
    const QString dir = KCorvelCfgParser::resourceDir("TESTPOSITION");
    QVERIFY(writePicture(dir + "/present.png", QSize(2, 2), Qt::green));
    m_server.setReply("/m/fetched.png", KHttpTestServer::ok(pictureBytes(QSize(2, 2), Qt::red)));
    const QStringList keys{m_server.url("/m/present.png"), m_server.url("/m/missing.png"),
                           m_server.url("/m/fetched.png")};
    KTestCorvelWidget widget;
    widget.appliedTotal = &m_appliedTotal;
    CorvelConfig config;
    config.materialKeys = keys;
    widget.setConfig(config);
    QVERIFY(widget.applied.isEmpty());
    QTRY_COMPARE(widget.applied.size(), 1);
    QCOMPARE(widget.applied.first(),
             (QStringList{dir + "/present.png", QString(), dir + "/fetched.png"}));
}

void TestKCorvelCfgParser::widgetGoneWhileDownloading()
{
    KHttpTestServer::Reply held = KHttpTestServer::ok(pictureBytes(QSize(2, 2), Qt::red));
    held.hold = true;
    m_server.setReply("/m/held.png", held);
    const int appliedBefore = m_appliedTotal;
    {
        KTestCorvelWidget widget;
        widget.appliedTotal = &m_appliedTotal;
        CorvelConfig config;
        config.materialKeys = QStringList{m_server.url("/m/held.png")};
        widget.setConfig(config);
        QTRY_COMPARE(m_server.heldCount(), 1);
    }
    m_server.release();
    QTest::qWait(100);
    QCOMPARE(m_appliedTotal, appliedBefore);
}

int main(int argc, char **argv)
{
    return runInSuite<TestKCorvelCfgParser>(argc, argv);
}
#include "tst_kcorvelcfgparser.moc"
