/*
 * Checks that the vrx settings classes and the switches of vrx::tolm and vrx::product read the
 * right ini files under the sandbox's home. Most tests write a file with known text, ask the
 * library for a value and compare. The files outlive the test that wrote them, so each test that
 * depends on a file's content writes it anew or removes it first.
 */
#include "suitesandbox.h"
#include "vrx/kpluginssettings.h"
#include "vrx/ktovicloudsettings.h"
#include "vrx/product.h"
#include "vrx/tolm.h"

#include <QtTest>

class TestVrxSettings : public QObject
{
    Q_OBJECT
private slots:
    void pluginSettingsReadBack();
    void cloudSettingsFromFile();
    void remoteSwitches_data();
    void remoteSwitches();
    void remoteValueFollowsFile();
    void independentMode_data();
    void independentMode();

private:
    SuiteSandbox m_sandbox;
};

void TestVrxSettings::pluginSettingsReadBack()
{
    const QString json
        = QString::fromUtf8(R"([{"funcKey":"ai_ppt","funcName":"AI \u00e4 = ; #"}])");
    {
        vrx::KPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup("arcpane");
        settings.setValue("aifuncconfig", json);
        settings.setValue("hasUnregisterByUser", 1);
        settings.endGroup();
    }
    // The writing object has ended with the block above, so its values must be on disk by now.
    QVERIFY(QFileInfo::exists(m_sandbox.home() + "/settings/plugins.ini"));
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup("arcpane");
    QCOMPARE(settings.value("aifuncconfig").toString(), json);
    QCOMPARE(settings.value("hasUnregisterByUser").toInt(), 1);
}

void TestVrxSettings::cloudSettingsFromFile()
{
    // In the file a single backslash separates nested groups, which matches the two beginGroup()
    // calls below. 5368709120 is 5 * 2^30 and does not fit in 32 bits, and its quotes must not
    // become part of the value.
    QVERIFY(SuiteSandbox::writeFile(
        m_sandbox.home() + "/settings/cloud.ini",
        "[usercenter]\n12345\\usedSize=1048576\n12345\\totalSize=\"5368709120\"\n"));
    vrx::KToviCloudSettings settings(QSettings::UserScope);
    settings.beginGroup("usercenter");
    settings.beginGroup("12345");
    QCOMPARE(settings.value("usedSize").toULongLong(), 1048576ULL);
    QCOMPARE(settings.value("totalSize").toULongLong(), 5368709120ULL);
}

void TestVrxSettings::remoteSwitches_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("set");
    QTest::newRow("true") << "ArcPaneMode"
                          << "showLogin" << true << true;
    QTest::newRow("1") << "ArcPaneMode"
                       << "showCorvelBanner" << true << true;
    QTest::newRow("TRUE") << "PreviewMode"
                          << "IsUseAIPPTtab" << true << true;
    QTest::newRow("false") << "PreviewMode"
                           << "offSwitch" << false << true;
    QTest::newRow("0") << "PreviewMode"
                       << "zero" << false << true;
    // "yes" does not count as on, yet the key is reported as set: the flag tells whether the key
    // exists, not whether its text was understood.
    QTest::newRow("text") << "PreviewMode"
                          << "word" << false << true;
    QTest::newRow("unset key") << "ArcPaneMode"
                               << "missing" << false << false;
    QTest::newRow("unset group") << "NoGroup"
                                 << "showLogin" << false << false;
}

void TestVrxSettings::remoteSwitches()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(bool, on);
    QFETCH(bool, set);
    QVERIFY(SuiteSandbox::writeFile(
        m_sandbox.home() + "/settings/remote.ini",
        "[ArcPaneMode]\nshowLogin=true\nshowCorvelBanner=1\n"
        "[PreviewMode]\nIsUseAIPPTtab=TRUE\noffSwitch=false\nzero=0\nword=yes\n"));
    // Starts as the opposite of the expected flag, so the comparison fails if the call leaves it
    // untouched.
    bool ok = !set;
    QCOMPARE(vrx::tolm::boolValue(group, key, &ok), on);
    QCOMPARE(ok, set);
    QCOMPARE(vrx::tolm::boolValue(group, key), on);
}

void TestVrxSettings::remoteValueFollowsFile()
{
    const QString remote = m_sandbox.home() + "/settings/remote.ini";
    // An earlier test may have left this file; having nothing to remove is fine too.
    QVERIFY(QFile::remove(remote) || !QFileInfo::exists(remote));
    bool ok = true;
    QCOMPARE(vrx::tolm::value("PluginPlatformProductName", "value", &ok), QString());
    QVERIFY(!ok);
    QVERIFY(SuiteSandbox::writeFile(remote, "[PluginPlatformProductName]\nvalue=tovipro\n"));
    // The same key was missing a moment ago in this process, so the lookup must not hold on to the
    // earlier answer.
    QCOMPARE(vrx::tolm::value("PluginPlatformProductName", "value", &ok),
             QStringLiteral("tovipro"));
    QVERIFY(ok);
}

void TestVrxSettings::independentMode_data()
{
    QTest::addColumn<QByteArray>("suiteIni");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("independent");
    // The default is the opposite of the file's value here and in the next row, which shows that
    // the file decides.
    QTest::newRow("set true") << QByteArray("[product]\nindependentMode=true\n") << false << true;
    QTest::newRow("set false") << QByteArray("[product]\nindependentMode=false\n") << true << false;
    QTest::newRow("unset, default false")
        << QByteArray("[i18n]\nlanguage=de_DE\n") << false << false;
    // Passes only if the "false" written by an earlier row is gone, since an empty file has to
    // yield the default.
    QTest::newRow("unset, default true") << QByteArray() << true << true;
}

void TestVrxSettings::independentMode()
{
    QFETCH(QByteArray, suiteIni);
    QFETCH(bool, defaultValue);
    QFETCH(bool, independent);
    QVERIFY(SuiteSandbox::writeFile(m_sandbox.home() + "/settings/suite.ini", suiteIni));
    QCOMPARE(vrx::product::isIndependentMode(defaultValue), independent);
}

QTEST_GUILESS_MAIN(TestVrxSettings)
#include "tst_vrxsettings.moc"
