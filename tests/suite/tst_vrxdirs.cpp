/*
 * Checks the folder lookups of vrx::dirs and the language choice of vrx::i18n against environment
 * variables, settings files and real folders. The _data slots supply rows of inputs and expected
 * results, and the slot of the same name without the suffix runs once per row. EnvGuard objects
 * change variables for the length of one test, while m_sandbox gives home and suite folders shared
 * by the whole run, so files and links made by one test stay for the next unless removed.
 */
#include "suitesandbox.h"
#include "vrx/dirs.h"
#include "vrx/i18n.h"

#include <QtTest>

class TestVrxDirs : public QObject
{
    Q_OBJECT
private slots:
    void halvaneHome_data();
    void halvaneHome();
    void installFolders();
    void pluginMuiPathWithModule();
    void noInstallFolder();
    void inBlackDownloadDir_data();
    void inBlackDownloadDir();
    void uiLanguages_data();
    void uiLanguages();
    void uiLanguagesFromSetting();

private:
    SuiteSandbox m_sandbox;
};

// Restores one environment variable when it goes out of scope.
class EnvGuard
{
public:
    // Keeps the pointer and not a copy of the name, so the name must outlive the guard; the tests
    // pass string literals. Whether the variable existed is stored apart from its value, because
    // qgetenv() returns an empty array both for an unset and for an empty variable.
    explicit EnvGuard(const char *name)
        : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    { }
    ~EnvGuard()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    void set(const QString &value)
    {
        // A null string unsets the variable, while "" leaves it set but empty, so a data row can
        // ask for either case.
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value.toLocal8Bit());
    }

private:
    const char *m_name;
    bool m_set;
    QByteArray m_value;
};

void TestVrxDirs::halvaneHome_data()
{
    QTest::addColumn<QString>("arcpaneHome");
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("expected");
    const QString userHome = QDir::homePath();
    // The "." part and the trailing slash must go: "/srv/h/./x/" becomes "/srv/h/x". ARCPANE_HOME
    // wins over XDG_DATA_HOME and gets no "arcpane" appended.
    QTest::newRow("ARCPANE_HOME") << "/srv/h/./x/"
                                  << "/data"
                                  << "/srv/h/x";
    QTest::newRow("XDG_DATA_HOME") << QString() << "/data/share"
                                   << "/data/share/arcpane";
    QTest::newRow("relative XDG_DATA_HOME ignored")
        << QString() << "rel/share" << userHome + "/.local/share/arcpane";
    QTest::newRow("neither") << QString() << QString() << userHome + "/.local/share/arcpane";
}

void TestVrxDirs::halvaneHome()
{
    QFETCH(QString, arcpaneHome);
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, expected);
    EnvGuard home("ARCPANE_HOME");
    EnvGuard data("XDG_DATA_HOME");
    home.set(arcpaneHome);
    data.set(xdgDataHome);
    QCOMPARE(vrx::dirs::halvaneHome(), expected);
}

void TestVrxDirs::installFolders()
{
    const QString suite = m_sandbox.suite();
    QCOMPARE(vrx::dirs::frameworks(QString(), nullptr), suite + "/frameworks");
    QCOMPARE(vrx::dirs::resources(QString(), nullptr) + "/res/themes/a.thpk",
             suite + "/resources/res/themes/a.thpk");
    QCOMPARE(vrx::dirs::frameworks("plugins", nullptr), suite + "/frameworks/plugins");
    QCOMPARE(vrx::dirs::launchExePath(), suite + "/frameworks/tovi.exe");
    QCOMPARE(vrx::dirs::compactLaunchExePath(), suite + "/frameworks/tovilite.exe");
    QCOMPARE(vrx::dirs::pluginMuiPath("arcpane", nullptr),
             QStringList{suite + "/resources/addons/arcpane/mui"});
    QCOMPARE(vrx::dirs::settingsFile("plugins.ini"), m_sandbox.home() + "/settings/plugins.ini");
    QCOMPARE(vrx::dirs::settingsFile("plugins.ini", QSettings::SystemScope),
             suite + "/resources/settings/plugins.ini");
}

void TestVrxDirs::pluginMuiPathWithModule()
{
    const void *locator = reinterpret_cast<const void *>(&vrx::dirs::pluginMuiPath);
    // With an address from a loaded module, the mui folder beside that module comes before the
    // suite's. The extra parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(vrx::dirs::pluginMuiPath("arcpane", locator),
             (QStringList{QCoreApplication::applicationDirPath() + "/mui",
                          m_sandbox.suite() + "/resources/addons/arcpane/mui"}));
}

void TestVrxDirs::noInstallFolder()
{
    EnvGuard suite("ARCPANE_SUITE_DIR");
    // Later tests still need the suite folder; the guard brings the variable back even when a
    // failed check returns early.
    suite.set(QString());
    QVERIFY(vrx::dirs::frameworks(QString(), nullptr).isEmpty());
    QVERIFY(vrx::dirs::resources("res", nullptr).isEmpty());
    QVERIFY(vrx::dirs::launchExePath().isEmpty());
    QVERIFY(vrx::dirs::compactLaunchExePath().isEmpty());
    QVERIFY(vrx::dirs::pluginMuiPath("arcpane", nullptr).isEmpty());
    // Without a suite the system scope falls back to the user's file instead of an empty path.
    QCOMPARE(vrx::dirs::settingsFile("plugins.ini", QSettings::SystemScope),
             m_sandbox.home() + "/settings/plugins.ini");
}

void TestVrxDirs::inBlackDownloadDir_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<bool>("black");
    const QString home = m_sandbox.home();
    QTest::newRow("picture folder")
        << QDir::toNativeSeparators(home + "/tovi/addons/data/win-i386/kcorvelhelper/X") << false;
    QTest::newRow("home itself") << home << false;
    QTest::newRow("dot-dot out of home") << home + "/tovi/../../elsewhere" << true;
    // Shares its first characters with home but is a different folder, so comparing strings
    // without a separator would wrongly accept it.
    QTest::newRow("sibling with home as prefix") << home + "-other/x" << true;
    QVERIFY(QFile::link("/usr", home + "/link-out"));
    QTest::newRow("link out of home") << home + "/link-out/lib" << true;
    // The link has to be followed before the ".." is applied: as text this is home/x, but through
    // the link it is /usr/../x, that is /x, outside home.
    QTest::newRow("dot-dot after link") << home + "/link-out/../x" << true;
    // "new" does not exist, so the file system cannot resolve this path; worked out by hand it is
    // x beside home.
    QTest::newRow("dot-dot in missing part") << home + "/new/../../x" << true;
    QTest::newRow("install folder") << m_sandbox.suite() + "/frameworks" << true;
    QTest::newRow("system folder") << "/usr/lib" << true;
    QTest::newRow("relative") << "tovi/addons" << true;
    QTest::newRow("empty") << "" << true;
}

void TestVrxDirs::inBlackDownloadDir()
{
    QFETCH(QString, dir);
    QFETCH(bool, black);
    QCOMPARE(vrx::dirs::inBlackDownloadDir(dir), black);
}

void TestVrxDirs::uiLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("all");
    QTest::newRow("LANGUAGE list") << "de_DE:fr_FR:en_US"
                                   << "C.UTF-8"
                                   << "" << QStringList{"de_DE", "fr_FR", "en_US"};
    QTest::newRow("LC_ALL with codeset") << QString() << "de_DE.UTF-8@euro"
                                         << "fr_FR.UTF-8" << QStringList{"de_DE"};
    QTest::newRow("LANG") << QString() << QString() << "zh_CN.UTF-8" << QStringList{"zh_CN"};
    // LC_ALL decides even when it names the C locale: the German LANG is not consulted and the
    // default en_US results.
    QTest::newRow("C locale") << QString() << "C.UTF-8"
                              << "de_DE.UTF-8" << QStringList{"en_US"};
    QTest::newRow("POSIX") << QString() << QString() << "POSIX" << QStringList{"en_US"};
    QTest::newRow("nothing set") << QString() << QString() << QString() << QStringList{"en_US"};
    QTest::newRow("no path tricks")
        << "../../etc:de_DE" << QString() << QString() << QStringList{"de_DE"};
}

void TestVrxDirs::uiLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lang);
    QFETCH(QStringList, all);
    EnvGuard languageVar("LANGUAGE"), lcAllVar("LC_ALL"), lcMessagesVar("LC_MESSAGES"),
        langVar("LANG");
    languageVar.set(language);
    lcAllVar.set(lcAll);
    // Unset so that a value from the machine running the tests cannot change the outcome.
    lcMessagesVar.set(QString());
    langVar.set(lang);
    QCOMPARE(vrx::i18n::uiLanguages(false), all);
    QCOMPARE(vrx::i18n::uiLanguages(true), all.mid(0, 1));
}

void TestVrxDirs::uiLanguagesFromSetting()
{
    EnvGuard languageVar("LANGUAGE");
    languageVar.set("fr_FR");
    const QString suiteIni = m_sandbox.home() + "/settings/suite.ini";
    QVERIFY(SuiteSandbox::writeFile(suiteIni, "[i18n]\nlanguage=ja_JP:en_US\n"));
    // The setting wins over LANGUAGE, and its list is split at the colon in the same way.
    QCOMPARE(vrx::i18n::uiLanguages(false), (QStringList{"ja_JP", "en_US"}));
    QVERIFY(QFile::remove(suiteIni));
}

QTEST_GUILESS_MAIN(TestVrxDirs)
#include "tst_vrxdirs.moc"
