#include "kcommandlineparser.h"

#include <QTest>

using Switches = QMap<QString, QString>;
Q_DECLARE_METATYPE(Switches)

class TestKCommandLineParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void lookUpInAnyCase();
    void laterParseAddsToEarlier();
};

void TestKCommandLineParser::parse_data()
{
    QTest::addColumn<QString>("cmdLine");
    QTest::addColumn<bool>("firstIsProgram");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("leading");
    QTest::addColumn<QStringList>("positionals");
    QTest::addColumn<QString>("remainder");

    QTest::newRow("value after =")
        << "/launchSource=abc" << false << true << Switches{{"launchsource", "abc"}} << "" << 1
        << QStringList() << "";
    QTest::newRow("value after :")
        << "/launchSource:abc" << false << true << Switches{{"launchsource", "abc"}} << "" << 1
        << QStringList() << "";
    QTest::newRow("dash") << "-launchSource=abc" << false << true
                          << Switches{{"launchsource", "abc"}} << "" << 1 << QStringList() << "";
    QTest::newRow("= wins over :")
        << "/a:b=c" << false << true << Switches{{"a:b", "c"}} << "" << 1 << QStringList() << "";
    QTest::newRow("three characters")
        << "/x=" << false << true << Switches{{"x=", ""}} << "" << 1 << QStringList() << "";
    QTest::newRow("four characters")
        << "/ab=" << false << true << Switches{{"ab", ""}} << "" << 1 << QStringList() << "";
    QTest::newRow("double dash") << "--mode=1" << false << true << Switches{{"-mode", "1"}} << ""
                                 << 1 << QStringList() << "";
    QTest::newRow("lone dash") << "-" << false << true << Switches() << "" << 0 << QStringList{"-"}
                               << "-";
    QTest::newRow("program first")
        << "tool.exe /a=1 file /b=2" << true << true << Switches{{"a", "1"}, {"b", "2"}}
        << "tool.exe" << 1 << QStringList{"tool.exe", "file"} << "/a=1 file /b=2";
    QTest::newRow("leading switches")
        << "/a=1 /b=2 file" << true << true << Switches{{"a", "1"}, {"b", "2"}} << "" << 2
        << QStringList{"file"} << "file";
    QTest::newRow("quoted value") << R"(host.exe "/launchSource=a b" x)" << true << true
                                  << Switches{{"launchsource", "a b"}} << "host.exe" << 1
                                  << QStringList{"host.exe", "x"} << R"("/launchSource=a b" x)";
    QTest::newRow("escaped quote")
        << R"(tool.exe /q=\"x\" y)" << true << true << Switches{{"q", R"("x")"}} << "tool.exe" << 1
        << QStringList{"tool.exe", "y"} << R"(/q=\"x\" y)";
    QTest::newRow("program token kept raw")
        << R"(/q=\"x\" y)" << false << true << Switches{{"q", R"(\"x\")"}} << "" << 1
        << QStringList{"y"} << "y";
    QTest::newRow("later switch wins")
        << "/a=1 /A=2" << false << true << Switches{{"a", "2"}} << "" << 2 << QStringList() << "";
    QTest::newRow("empty") << "" << true << false << Switches() << "" << 0 << QStringList() << "";
    // U+FEFF and U+FFFE are characters like any other, not byte-order marks.
    const QString feff = QStringLiteral(u"\uFEFF/launchSource=x");
    QTest::newRow("U+FEFF before a switch")
        << feff << false << true << Switches() << "" << 0 << QStringList{feff} << feff;
    const QString fffe = QStringLiteral(u"\uFFFEtool.exe /a=\uFFFE1 \uFFFEfile");
    QTest::newRow("U+FFFE at the start of tokens")
        << fffe << true << true << Switches{{"a", QStringLiteral(u"\uFFFE1")}}
        << QStringLiteral(u"\uFFFEtool.exe") << 1
        << QStringList{QStringLiteral(u"\uFFFEtool.exe"), QStringLiteral(u"\uFFFEfile")}
        << QStringLiteral(u"/a=\uFFFE1 \uFFFEfile");
}

void TestKCommandLineParser::parse()
{
    QFETCH(QString, cmdLine);
    QFETCH(bool, firstIsProgram);
    QFETCH(bool, parsed);
    QFETCH(Switches, switches);
    QFETCH(QString, program);
    QFETCH(int, leading);
    QFETCH(QStringList, positionals);
    QFETCH(QString, remainder);

    KCommandLineParser parser;
    QCOMPARE(parser.parse(cmdLine, firstIsProgram), parsed);
    QCOMPARE(parser.switchNames(), switches.keys());
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
        QCOMPARE(parser.value(it.key()), it.value());
    QCOMPARE(parser.programName(), program);
    QCOMPARE(parser.leadingTokenCount(), leading);
    QCOMPARE(parser.positionalTokens(), positionals);
    QCOMPARE(parser.remainderText(), remainder);
}

void TestKCommandLineParser::lookUpInAnyCase()
{
    KCommandLineParser parser;
    QVERIFY(parser.parse(QStringLiteral("/LAUNCHSOURCE:explorer"), true));
    QCOMPARE(parser.value(QStringLiteral("launchSource")), QStringLiteral("explorer"));
    QCOMPARE(parser.value(QStringLiteral("launchsource")), QStringLiteral("explorer"));
    QCOMPARE(parser.value(QStringLiteral("quitSource")), QString());
}

void TestKCommandLineParser::laterParseAddsToEarlier()
{
    KCommandLineParser parser;
    QVERIFY(parser.parse(QStringLiteral("/a=1 file"), false));
    QVERIFY(parser.parse(QStringLiteral("tool.exe /b=2"), true));
    QCOMPARE(parser.switchNames(), (QStringList{"a", "b"}));
    QCOMPARE(parser.positionalTokens(), (QStringList{"file", "tool.exe"}));
    QCOMPARE(parser.programName(), QStringLiteral("tool.exe"));
    QCOMPARE(parser.leadingTokenCount(), 1);
    QCOMPARE(parser.remainderText(), QStringLiteral("/b=2"));
    // The program token ends the text: the remainder of the earlier parse stays.
    QVERIFY(parser.parse(QStringLiteral("other.exe"), true));
    QCOMPARE(parser.remainderText(), QStringLiteral("/b=2"));
    QVERIFY(!parser.parse(QString(), true));
    QCOMPARE(parser.programName(), QStringLiteral("other.exe"));
}

QTEST_GUILESS_MAIN(TestKCommandLineParser)
#include "tst_kcommandlineparser.moc"
