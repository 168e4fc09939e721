// The process set-up of listing programs, and the lister run as a child process under the
// locales it meets.

#include <QtTest>

#include <clocale>
#include <langinfo.h>

#include "listingenvironment.h"
#include "testarchives.h"

namespace {

// Tests the environment set-up in this process and, through a child process, in the lister.
// setup() applies a row's variables, calls setupListingEnvironment() and compares the variables
// and the character set that result; lister() starts the program with a row's variables and
// compares its output and exit code. Both first remove the variables listed here, so the machine's
// own locale does not leak into a row. Since setup() changes the whole process, initTestCase()
// saves the variables and the locale, and cleanup() puts them back after every row.
const char *const localeVariables[] = {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE", "TZ"};

// "NAME=value" sets a variable, a bare "NAME" leaves it unset.
void applyEnvironment(const QStringList &assignments)
{
    // Clearing all of them first is what leaves a bare or unmentioned name unset.
    for (const char *name : localeVariables)
        qunsetenv(name);
    for (const QString &assignment : assignments) {
        // The first "=" splits the text, so a value may hold more of them. "TZ=" sets an empty
        // value, which differs from leaving TZ unset.
        const int equals = assignment.indexOf('=');
        if (equals > 0)
            qputenv(assignment.left(equals).toLatin1().constData(),
                    assignment.mid(equals + 1).toUtf8());
    }
}

// Lists the set variables in the order of localeVariables, so the "after" lists of setup_data()
// must keep that order too. The result can be handed back to applyEnvironment(), as cleanup()
// does.
QStringList currentEnvironment()
{
    QStringList assignments;
    for (const char *name : localeVariables) {
        if (qEnvironmentVariableIsSet(name))
            assignments << QString(name) + '=' + qEnvironmentVariable(name);
    }
    return assignments;
}

} // namespace

class TestListingEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setup_data();
    void setup();
    void lister_data();
    void lister();

private:
    QTemporaryDir m_dir;
    QStringList m_savedEnvironment;
    QByteArray m_savedLocale;
};

void TestListingEnvironment::initTestCase()
{
    m_savedEnvironment = currentEnvironment();
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // call may overwrite the returned string.
    m_savedLocale = std::setlocale(LC_ALL, nullptr);
    // Zip names flagged as UTF-8, as most zip writers store them.
    QVERIFY(runProgram("python3",
                       {"-c",
                        "import sys, zipfile\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                        "    for name in sys.argv[2:]: z.writestr(name, b'')\n",
                        "utf8.zip", QStringLiteral(u"表だよ/一覧表.txt"),
                        QStringLiteral(u"表だよ/漢字.txt")},
                       m_dir.path()));
    QVERIFY(QFile::copy(m_dir.filePath("utf8.zip"), m_dir.filePath(QStringLiteral(u"архив.zip"))));
    // Five Cyrillic letters in windows-1251, too few for a charset to be detected; the "nothing
    // detected" row relies on that.
    QVERIFY(writeTestArchive(m_dir.filePath("short1251.tar"), "ustar",
                             {{"\xce\xf2\xf7\xb8\xf2.txt", false}}));
}

void TestListingEnvironment::cleanup()
{
    applyEnvironment(m_savedEnvironment);
    std::setlocale(LC_ALL, m_savedLocale.constData());
}

void TestListingEnvironment::setup_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // Expected in every row that starts without TZ.
    const QString tz = "TZ=:/etc/localtime";
    QTest::newRow("nothing set") << QStringList() << QStringList{"LC_CTYPE=C.UTF-8", tz};
    // LANG keeps its value, since LC_CTYPE overrides it for the character set alone.
    QTest::newRow("LANG=C") << QStringList{"LANG=C"}
                            << QStringList{"LC_CTYPE=C.UTF-8", "LANG=C", tz};
    QTest::newRow("LANG=POSIX") << QStringList{"LANG=POSIX"}
                                << QStringList{"LC_CTYPE=C.UTF-8", "LANG=POSIX", tz};
    QTest::newRow("LC_CTYPE=C over a UTF-8 LANG")
        << QStringList{"LC_CTYPE=C", "LANG=C.UTF-8"}
        << QStringList{"LC_CTYPE=C.UTF-8", "LANG=C.UTF-8", tz};
    // LC_ALL outranks LC_CTYPE, so here the change has to go into LC_ALL itself.
    QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C"} << QStringList{"LC_ALL=C.UTF-8", tz};
    QTest::newRow("LC_ALL=POSIX over a UTF-8 LANG")
        << QStringList{"LC_ALL=POSIX", "LANG=C.UTF-8"}
        << QStringList{"LC_ALL=C.UTF-8", "LANG=C.UTF-8", tz};
    QTest::newRow("UTF-8 LANG kept")
        << QStringList{"LANG=C.UTF-8"} << QStringList{"LANG=C.UTF-8", tz};
    QTest::newRow("UTF-8 LC_CTYPE over LANG=C kept")
        << QStringList{"LC_CTYPE=C.UTF-8", "LANG=C"}
        << QStringList{"LC_CTYPE=C.UTF-8", "LANG=C", tz};
    QTest::newRow("legacy character set")
        << QStringList{"LANG=de_DE.ISO-8859-1"}
        << QStringList{"LC_CTYPE=C.UTF-8", "LANG=de_DE.ISO-8859-1", tz};
    // setlocale falls back to C for a locale that is not installed.
    QTest::newRow("LANG not installed") << QStringList{"LANG=xx_XX.UTF-8"}
                                        << QStringList{"LC_CTYPE=C.UTF-8", "LANG=xx_XX.UTF-8", tz};
    // The name ends in UTF-8 but the locale cannot be loaded, so the name alone must not decide.
    QTest::newRow("LC_CTYPE not installed") << QStringList{"LC_CTYPE=xx_XX.UTF-8", "LANG=C.UTF-8"}
                                            << QStringList{"LC_CTYPE=C.UTF-8", "LANG=C.UTF-8", tz};
    // The variable stays as it was, yet setup() still demands a UTF-8 character set, so the locale
    // in effect may differ from what LC_ALL names.
    QTest::newRow("LC_ALL not installed kept for its language")
        << QStringList{"LC_ALL=xx_XX.UTF-8"} << QStringList{"LC_ALL=xx_XX.UTF-8", tz};
    QTest::newRow("TZ kept") << QStringList{"LANG=C.UTF-8", "TZ=Europe/Berlin"}
                             << QStringList{"LANG=C.UTF-8", "TZ=Europe/Berlin"};
    // Set but empty counts as set, so no default is filled in.
    QTest::newRow("empty TZ kept")
        << QStringList{"LANG=C.UTF-8", "TZ="} << QStringList{"LANG=C.UTF-8", "TZ="};
}

void TestListingEnvironment::setup()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    applyEnvironment(before);
    setupListingEnvironment();
    QCOMPARE(currentEnvironment(), after);
    // nl_langinfo reports the locale in effect, not the variables, so correct variables alone do
    // not pass.
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
}

void TestListingEnvironment::lister_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");

    const QStringList utf8Arguments = {"--charset", "--tree", "utf8.zip"};
    // The folder appears once, before its files, although the archive stores just the two file
    // names.
    const QString utf8Output = QStringLiteral(
        u"result: 0\ncharset: UTF-8\nd 表だよ\nf 表だよ/一覧表.txt\nf 表だよ/漢字.txt\n");
    QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C"} << utf8Arguments << utf8Output << 0;
    QTest::newRow("no locale") << QStringList() << utf8Arguments << utf8Output << 0;
    QTest::newRow("LC_CTYPE=POSIX")
        << QStringList{"LC_CTYPE=POSIX", "LANG=C"} << utf8Arguments << utf8Output << 0;
    QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << utf8Arguments << utf8Output << 0;
    // Whether or not the machine has these locales installed.
    QTest::newRow("LANG=en_US.UTF-8")
        << QStringList{"LANG=en_US.UTF-8"} << utf8Arguments << utf8Output << 0;
    QTest::newRow("LC_ALL=en_US.UTF-8")
        << QStringList{"LC_ALL=en_US.UTF-8"} << utf8Arguments << utf8Output << 0;
    QTest::newRow("LANG not installed")
        << QStringList{"LANG=xx_XX.UTF-8"} << utf8Arguments << utf8Output << 0;
    QTest::newRow("non-ASCII archive path")
        << QStringList{"LANG=en_US.UTF-8"} << QStringList{"--charset", QStringLiteral(u"архив.zip")}
        << "result: 0\ncharset: UTF-8\n"
        << 0;
    QTest::newRow("nothing detected")
        << QStringList{"LANG=C.UTF-8"} << QStringList{"--charset", "short1251.tar"}
        << "result: 0\ncharset: \n"
        << 0;
    // The result is expected twice, in the printed line and as the exit status.
    QTest::newRow("missing archive")
        << QStringList{"LANG=C.UTF-8"} << QStringList{"--charset", "missing.zip"}
        << "result: 3\ncharset: \n"
        << 3;
}

void TestListingEnvironment::lister()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, status);

    // The rest of the environment is kept for the child; only the variables under test are
    // replaced.
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char *name : localeVariables)
        processEnvironment.remove(name);
    for (const QString &assignment : environment)
        processEnvironment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
    QProcess lister;
    lister.setProcessEnvironment(processEnvironment);
    lister.setWorkingDirectory(m_dir.path());
    // Error messages go to the test's own error output and stay out of the text compared below.
    lister.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lister.start(ARCPANE_LIST, arguments);
    // Also false when the program could not be started, not only after the 60 seconds.
    QVERIFY(lister.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(lister.readAllStandardOutput()), output);
    QCOMPARE(lister.exitCode(), status);
}

QTEST_GUILESS_MAIN(TestListingEnvironment)
#include "tst_listingenvironment.moc"
