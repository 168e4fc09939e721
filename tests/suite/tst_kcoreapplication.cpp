#include "kaccountsdkproxy.h"
#include "kcloudsvrproxy.h"
#include "kcoreapplication.h"
#include "kdcinfoc.h"
#include "kdomainmgr.h"
#include "suitesandbox.h"
#include "vrx/kapparguments.h"
#include "vrx/kapptranslators.h"

#include <QtTest>

namespace {

class KProxyApplication : public KCoreApplication
{
public:
    using KCoreApplication::KCoreApplication;
    KCloudSvrProxy *cloudSvrProxy() override
    {
        if (!m_proxy)
            m_proxy = new KCloudSvrProxy(this);
        return m_proxy;
    }

private:
    KCloudSvrProxy *m_proxy = nullptr;
};

} // namespace

// Each test builds its own application object from an argument object.
class TestKCoreApplication : public QObject
{
    Q_OBJECT
private slots:
    void argumentsRoundTrip_data();
    void argumentsRoundTrip();
    void services();
    void accountSdkSetting_data();
    void accountSdkSetting();
    void notTheSuitesApplication();
    void translationsInstalled();
    void missingTranslations();

private:
    SuiteSandbox m_sandbox;
};

void TestKCoreApplication::argumentsRoundTrip_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("program only") << "arcpanehost" << QStringList{"arcpanehost"};
    QTest::newRow("quoted program and switch")
        << "\"/opt/tovi suite/frameworks/tovi.exe\" /launchSource=explorer"
        << QStringList{"/opt/tovi suite/frameworks/tovi.exe", "/launchSource=explorer"};
    QTest::newRow("windows quoting") << "host /a=\"x y\" C:\\dir\\ \"q\\\"t\""
                                     << QStringList{"host", "/a=x y", "C:\\dir\\", "q\"t"};
    QTest::newRow("empty gives the executable")
        << "" << QStringList{QFileInfo("/proc/self/exe").canonicalFilePath()};
    QTest::newRow("non-ascii") << QString::fromUtf8("host \"C:\\\u00e4rchive dir\\a.zip\"")
                               << QStringList{"host",
                                              QString::fromUtf8("C:\\\u00e4rchive dir\\a.zip")};
}

void TestKCoreApplication::argumentsRoundTrip()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, arguments);
    vrx::KAppArguments args(reinterpret_cast<const char16_t *>(commandLine.utf16()));
    QCOMPARE(args.argc(), arguments.size());
    QCOMPARE(args.argv()[args.argc()], nullptr);
    KCoreApplication app(args.argc(), args.argv(), "arcpane", "rarevo", "6.0", false);
    QCOMPARE(QCoreApplication::arguments(), arguments);
}

void TestKCoreApplication::services()
{
    vrx::KAppArguments args(u"arcpanehost");
    KProxyApplication app(args.argc(), args.argv(), "arcpane", "rarevo", "6.0", false);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("arcpane"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("rarevo"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("6.0"));
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
    QVERIFY(app.getDcInfo());
    QCOMPARE(app.translator(), nullptr);

    KCoreApplication &base = app;
    QVERIFY(base.cloudSvrProxy());
    QCOMPARE(base.cloudSvrProxy(), app.cloudSvrProxy());
    QCOMPARE(base.cloudSvrProxy()->parent(), &app);

    QVERIFY(app.getDomainMgr());
    QCOMPARE(app.getDomainMgr()->getDomainUrl("get"), QString());
    QVERIFY(SuiteSandbox::writeFile(
        m_sandbox.home() + "/settings/domains.ini",
        "[domains]\nget=https://get.example.com\npersonalact=https://act.example.com\n"));
    QCOMPARE(app.getDomainMgr()->getDomainUrl("get"), QStringLiteral("https://get.example.com"));
    QCOMPARE(app.getDomainMgr()->getDomainUrl("personalact"),
             QStringLiteral("https://act.example.com"));
    QCOMPARE(app.getDomainMgr()->getDomainUrl("none"), QString());
}

void TestKCoreApplication::accountSdkSetting_data()
{
    QTest::addColumn<QByteArray>("suiteIni");
    QTest::addColumn<bool>("present");
    QTest::newRow("no settings") << QByteArray() << true;
    QTest::newRow("sdk=true") << QByteArray("[account]\nsdk=true\n") << true;
    QTest::newRow("sdk=false") << QByteArray("[account]\nsdk=false\n") << false;
}

void TestKCoreApplication::accountSdkSetting()
{
    QFETCH(QByteArray, suiteIni);
    QFETCH(bool, present);
    QVERIFY(SuiteSandbox::writeFile(m_sandbox.home() + "/settings/suite.ini", suiteIni));
    vrx::KAppArguments args(u"arcpanehost");
    KCoreApplication app(args.argc(), args.argv(), "arcpane", "rarevo", "6.0", false);
    vessa::KAccountSdkProxy *sdk = app.getAccountSDK();
    QCOMPARE(sdk != nullptr, present);
    QCOMPARE(app.getAccountSDK(), sdk);
    QCOMPARE(KCoreApplication::current(), &app);
    QCOMPARE(KCoreApplication::currentAccountSdk(), sdk);
    if (sdk)
        QCOMPARE(sdk->parent(), &app);
}

void TestKCoreApplication::notTheSuitesApplication()
{
    vrx::KAppArguments args(u"arcpanehost");
    QApplication app(args.argc(), args.argv());
    QCOMPARE(KCoreApplication::current(), nullptr);
    QCOMPARE(KCoreApplication::currentAccountSdk(), nullptr);
}

void TestKCoreApplication::translationsInstalled()
{
    const QString suite = m_sandbox.suite();
    QVERIFY(QDir().mkpath(suite + "/resources/mui/de_DE"));
    QVERIFY(QFile::copy(QM_DIR "/arcpane.qm", suite + "/resources/mui/de_DE/arcpane.qm"));
    QVERIFY(QDir().mkpath(suite + "/resources/addons/arcpane/mui/de_DE"));
    QVERIFY(QFile::copy(QM_DIR "/arcpaneimp.qm",
                        suite + "/resources/addons/arcpane/mui/de_DE/arcpaneimp.qm"));
    qputenv("LANGUAGE", "de_DE");

    vrx::KAppArguments args(u"arcpanehost");
    KCoreApplication app(args.argc(), args.argv(), "arcpane", "rarevo", "6.0", false);
    QVERIFY(app.setupTranslators({"arcpane"}));
    QVERIFY(app.translator());
    QCOMPARE(QCoreApplication::translate("KCoreApplication", "Archive preview"),
             QStringLiteral("Archivvorschau"));
    QCOMPARE(QCoreApplication::translate("PreviewWidget", "Extract all"),
             QStringLiteral("Extract all"));
    QVERIFY(app.translator()->installPluginTranslation("arcpane", {"arcpaneimp"}, nullptr));
    QCOMPARE(QCoreApplication::translate("PreviewWidget", "Extract all"),
             QStringLiteral("Alles entpacken"));
}

void TestKCoreApplication::missingTranslations()
{
    qputenv("LANGUAGE", "fr_FR");
    vrx::KAppArguments args(u"arcpanehost");
    KCoreApplication app(args.argc(), args.argv(), "arcpane", "rarevo", "6.0", false);
    QVERIFY(!app.setupTranslators({"arcpane"}));
    QVERIFY(app.translator());
    QVERIFY(!app.translator()->installPluginTranslation("arcpane", {"arcpaneimp"}, nullptr));
    QCOMPARE(QCoreApplication::translate("PreviewWidget", "Extract all"),
             QStringLiteral("Extract all"));
}

QTEST_APPLESS_MAIN(TestKCoreApplication)
#include "tst_kcoreapplication.moc"
