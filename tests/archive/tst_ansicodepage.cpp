// The ANSI code page of the user's language, and where the language is read from.

#include <QtTest>

#include "ansicodepage.h"

// Two tables: locale names against code page names, and sets of environment variables against the
// locale name picked from them. The slots carry the names of the functions they test, so the calls
// need the leading :: to reach the free functions.
class TestAnsiCodePage : public QObject
{
    Q_OBJECT

private slots:
    void ansiCodePage_data();
    void ansiCodePage();
    void userLocale_data();
    void userLocale();
};

void TestAnsiCodePage::ansiCodePage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("codePage");

    // The locale text doubles as the row name, so a failure shows the input directly.
    const auto row = [](const char *locale, const char *codePage) {
        QTest::newRow(locale) << QString(locale) << QByteArray(codePage);
    };
    row("ru_RU.UTF-8", "windows-1251");
    row("uk_UA", "windows-1251");
    row("be_BY.UTF-8", "windows-1251");
    row("bg_BG", "windows-1251");
    row("sr_RS.UTF-8", "windows-1251");
    // The modifier counts here: the same language in Latin script moves from 1251 to 1250. "@euro"
    // further down changes nothing.
    row("sr_RS.UTF-8@latin", "windows-1250");
    row("mk_MK", "windows-1251");
    row("kk_KZ.UTF-8", "windows-1251");
    row("pl_PL.UTF-8", "windows-1250");
    row("cs_CZ", "windows-1250");
    row("hu_HU", "windows-1250");
    row("ro_RO.UTF-8", "windows-1250");
    row("el_GR.UTF-8", "windows-1253");
    row("tr_TR.UTF-8", "windows-1254");
    row("az_AZ", "windows-1254");
    row("he_IL.UTF-8", "windows-1255");
    row("ar_EG.UTF-8", "windows-1256");
    row("fa_IR", "windows-1256");
    row("lt_LT.UTF-8", "windows-1257");
    row("lv_LV", "windows-1257");
    row("et_EE", "windows-1257");
    row("vi_VN", "windows-1258");
    row("th_TH.UTF-8", "windows-874");
    row("ja_JP.UTF-8", "Shift_JIS");
    // Chinese depends on the region: CN, SG and no region give GBK, TW and HK give Big5. The
    // "zh-HK" row also covers a hyphen as separator.
    row("zh_CN.UTF-8", "GBK");
    row("zh_SG", "GBK");
    row("zh", "GBK");
    row("zh_TW.UTF-8", "Big5");
    row("zh-HK", "Big5");
    row("ko_KR.UTF-8", "EUC-KR");
    // Letter case is ignored.
    row("RU_ru", "windows-1251");
    row("de_DE.UTF-8@euro", "windows-1252");
    row("en_US.UTF-8", "windows-1252");
    row("fr", "windows-1252");
    // Names without a language, and the empty one, end at the same fallback as Western languages.
    row("C.UTF-8", "windows-1252");
    row("POSIX", "windows-1252");
    row("", "windows-1252");
}

void TestAnsiCodePage::ansiCodePage()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, codePage);
    QCOMPARE(::ansiCodePage(locale), codePage);
    // A page name is only useful if Qt has a codec for it, so each expected name is looked up as
    // well.
    QVERIFY(QTextCodec::codecForName(codePage));
}

void TestAnsiCodePage::userLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("locale");

    QTest::newRow("LANG") << QStringList{"LANG=ru_RU.UTF-8"} << "ru_RU.UTF-8";
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LC_MESSAGES=ja_JP", "LANG=ru_RU"} << "ja_JP";
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{"LC_ALL=C.UTF-8", "LC_MESSAGES=ja_JP", "LANG=ru_RU"} << "C.UTF-8";
    // LANGUAGE comes before LC_ALL, even when that is C.UTF-8, and its list is cut at the first
    // colon: "uk:ru" gives "uk".
    QTest::newRow("first entry of LANGUAGE")
        << QStringList{"LANGUAGE=uk:ru", "LC_ALL=C.UTF-8"} << "uk";
    // A variable set to an empty value counts as unset, and the search moves on to the next one.
    QTest::newRow("empty values skipped")
        << QStringList{"LANGUAGE=", "LC_ALL=", "LANG=el_GR"} << "el_GR";
    QTest::newRow("nothing set") << QStringList() << "";
}

void TestAnsiCodePage::userLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, locale);

    // All four are removed first; otherwise the session's own language, or values left by the
    // previous row, would decide the result.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(name);
    // Splits at the first '=': "LANG=el_GR" gives LANG and el_GR, and "LC_ALL=" sets an empty
    // value rather than leaving the variable unset.
    for (const QString &assignment : environment)
        qputenv(assignment.section('=', 0, 0).toLatin1().constData(),
                assignment.section('=', 1).toUtf8());
    QCOMPARE(::userLocale(), locale);
}

QTEST_GUILESS_MAIN(TestAnsiCodePage)
#include "tst_ansicodepage.moc"
