#include "panetestsupport.h"

#include "kcoreapplication.h"
#include "kdcinfocdetail.h"
#include "kdomainmgr.h"
#include "launchrecords.h"
#include "pagebrowser.h"
#include "previewwidget.h"

#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

using panetest::usageActions;

namespace {

// Base64 of this URL's UTF-8 bytes holds "/", "+" and "=".
const QString richUrl = QString::fromUtf8("https://example.com/\u00fcber~~~?");
const QString richAddress
    = QStringLiteral("plugin://pageBrowser?aHR0cHM6Ly9leGFtcGxlLmNvbS/DvGJlcn5+fj8=");

QString identity()
{
    return "&app_dist=" + KDcInfoCDetail::getMC() + "&app_guid=" + KDcInfoCDetail::getGuid()
        + "&app_hdid=" + KDcInfoCDetail::getHdid2()
        + "&app_version=" + KDcInfoCDetail::getVersion();
}

} // namespace

// Pages open in the suite's page browser; the feedback row opens the feedback page.
class TestPageBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void arguments_data();
    void arguments();
    void launch_data();
    void launch();
    void feedbackUrl_data();
    void feedbackUrl();
    void feedbackRow_data();
    void feedbackRow();

private:
    panetest::RecordingSuite suite;
    QTemporaryDir dir;
    QString archivePath;
};

void TestPageBrowser::initTestCase()
{
    QVERIFY(suite.isValid());
    archivePath = dir.filePath(QStringLiteral("pages.zip"));
    QVERIFY(panetest::writeZip(archivePath, {{QStringLiteral("a.txt"), false}}));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("arcpane"));
}

void TestPageBrowser::init()
{
    panetest::setSuiteSetting("suite.ini", "product/independentMode", false);
    panetest::setSuiteSetting("domains.ini", "domains/get", "https://feedback.example.com");
}

void TestPageBrowser::arguments_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("suite mode") << richUrl << false
                                << QStringList{"/meridian", richAddress, "/:showtofront"};
    QTest::newRow("independent mode")
        << richUrl << true << QStringList{"/arcpane", "/meridian", richAddress, "/:showtofront"};
    QTest::newRow("query, nothing escaped")
        << "https://a.example/p?x=1&y=%20z" << false
        << QStringList{"/meridian", "plugin://pageBrowser?aHR0cHM6Ly9hLmV4YW1wbGUvcD94PTEmeT0lMjB6",
                       "/:showtofront"};
}

void TestPageBrowser::arguments()
{
    QFETCH(QString, url);
    QFETCH(bool, independent);
    QFETCH(QStringList, expected);
    QCOMPARE(pageBrowserArguments(url, independent, QStringLiteral("arcpane")), expected);
}

void TestPageBrowser::launch_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("independent mode, from the settings")
        << richUrl << true << QStringList{"/arcpane", "/meridian", richAddress, "/:showtofront"};
    QTest::newRow("refused") << "file:///etc/passwd" << false << QStringList{};
    QTest::newRow("empty") << QString() << true << QStringList{};
}

void TestPageBrowser::launch()
{
    QFETCH(QString, url);
    QFETCH(bool, independent);
    QFETCH(QStringList, expected);
    panetest::setSuiteSetting("suite.ini", "product/independentMode", independent);
    const int logged = loggedLaunches().size();
    const int recorded = suite.records().size();
    openInPageBrowser(url);
    QCOMPARE(loggedLaunches().size(), logged + (expected.isEmpty() ? 0 : 1));
    if (expected.isEmpty())
        return;
    QVERIFY(suite.waitForRecords(recorded + 1));
    QCOMPARE(recordProgram(suite.records().last()), suite.program("tovi.exe"));
    QCOMPARE(recordArguments(suite.records().last()), expected);
}

void TestPageBrowser::feedbackUrl_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("unitId");
    QTest::addColumn<bool>("toFeedback");
    QTest::addColumn<QString>("expected");
    const QString base = QStringLiteral("https://feedback.example.com/feedback/pc?app_type=client");
    QTest::newRow("pane's values") << "Tovi decompression"
                                   << "1000229"
                                   << "Preview panel" << QString() << true
                                   << base
            + "&app_name=Tovi%20decompression&product_id=1000229"
              "&product_name=Preview%20panel"
            + identity() + "&tofeedback=true";
    QTest::newRow("non-ASCII names, raw id and unit")
        << QString::fromUtf8("Gr\u00fc\u00dfe & co.") << "10 & 20"
        << "a-b_c.d~e/f"
        << "u 1&x" << false
        << base
            + "&app_name=Gr%C3%BC%C3%9Fe%20%26%20co.&product_id=10 & 20"
              "&product_name=a-b_c.d~e%2Ff"
            + identity() + "&unit_id=u 1&x";
}

void TestPageBrowser::feedbackUrl()
{
    QFETCH(QString, appName);
    QFETCH(QString, productId);
    QFETCH(QString, productName);
    QFETCH(QString, unitId);
    QFETCH(bool, toFeedback);
    QFETCH(QString, expected);
    QCOMPARE(buildFeedbackUrl(appName, productId, productName, unitId, toFeedback), expected);
}

void TestPageBrowser::feedbackRow_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("domainManager");
    QTest::addColumn<bool>("launched");
    QTest::newRow("opened") << "https://feedback.example.com" << true << true;
    QTest::newRow("no service address") << "" << true << false;
    QTest::newRow("no domain manager") << "https://feedback.example.com" << false << false;
}

void TestPageBrowser::feedbackRow()
{
    QFETCH(QString, domain);
    QFETCH(bool, domainManager);
    QFETCH(bool, launched);
    panetest::setSuiteSetting("domains.ini", "domains/get", domain);
    const QString url
        = buildFeedbackUrl("Tovi decompression", "1000229", "Preview panel", QString(), true);
    if (!domainManager)
        delete static_cast<KCoreApplication *>(qApp)->getDomainMgr();

    QScopedPointer<PreviewWidget> pane(new PreviewWidget(archivePath, 0));
    QVERIFY(panetest::waitForTreePage(pane.data()));
    pane->resize(420, 320);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane.data()));
    const int usage = usageActions().size();
    const int logged = loggedLaunches().size();
    const int recorded = suite.records().size();
    QVERIFY(panetest::chooseMoreMenuRow(pane.data(), "arcpane_help_action"));
    QCOMPARE(usageActions().mid(usage), (QStringList{"more", "feedback"}));
    QCOMPARE(loggedLaunches().size(), logged + (launched ? 1 : 0));
    if (!launched)
        return;
    QVERIFY(suite.waitForRecords(recorded + 1));
    QCOMPARE(recordArguments(suite.records().last()), pageBrowserArguments(url, false, QString()));
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestPageBrowser>(argc, argv);
}

#include "tst_pagebrowser.moc"
