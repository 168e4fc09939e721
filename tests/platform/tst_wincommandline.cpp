#include "widestring.h"
#include "wincommandline.h"

#include <QCoreApplication>
#include <QtTest>

using platform::fromWide;
using platform::toWide;

namespace {

QStringList split(const QString &line)
{
    const std::u16string wide = toWide(line);
    int count = -1;
    LPWSTR *argv = CommandLineToArgvW(wide.c_str(), &count);
    QStringList tokens;
    for (int i = 0; argv && i < count; ++i)
        tokens.append(fromWide(argv[i]));
    if (argv && argv[count])
        tokens.append(QStringLiteral("<array not null-terminated>"));
    LocalFree(argv);
    return tokens;
}

} // namespace

class TestWinCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void splitsLikeWindows_data();
    void splitsLikeWindows();
    void joinsSoThatSplittingGivesBack_data();
    void joinsSoThatSplittingGivesBack();
    void emptyLineIsTheExecutable();
    void processCommandLineHoldsTheArguments();
    void nullArgumentsFail();
};

void TestWinCommandLine::splitsLikeWindows_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("tokens");
    const auto row = [](const char *name, const QString &line, const QStringList &tokens) {
        QTest::newRow(name) << line << tokens;
    };
    row("plain", "prog a b", {"prog", "a", "b"});
    row("tabs and runs of blanks", "prog \t a  \tb  ", {"prog", "a", "b"});
    row("quoted argument", R"(prog "a b" c)", {"prog", "a b", "c"});
    row("quotes inside a token", R"(prog a"b c"d)", {"prog", "ab cd"});
    row("empty quoted argument", R"(prog "" x)", {"prog", "", "x"});
    row("unterminated quote", R"(prog "a b)", {"prog", "a b"});
    row("backslashes alone are literal", R"(prog a\\b c\)", {"prog", R"(a\\b)", R"(c\)"});
    row("one backslash and a quote", R"(prog a\"b)", {"prog", R"(a"b)"});
    row("two backslashes and a quote", R"(prog "a\\" b)", {"prog", R"(a\)", "b"});
    row("three backslashes and a quote", R"(prog a\\\"b)", {"prog", R"(a\"b)"});
    row("four backslashes and a quote", R"(prog "a\\\\" b)", {"prog", R"(a\\)", "b"});
    row("even backslashes open quoting", R"(prog a\\\\"b c" d e)", {"prog", R"(a\\b c)", "d", "e"});
    row("trailing backslash in quotes", R"(prog "C:\dir\\")", {"prog", R"(C:\dir\)"});
    row("double quote inside quotes", R"(prog "a""b" c)", {"prog", R"(a"b c)"});
    row("double quote ends the quoting", R"(prog "a""b c")", {"prog", R"(a"b)", "c"});
    row("three quotes outside", R"(prog """a b)", {"prog", R"("a)", "b"});
    row("empty quotes glue", R"(prog a""b)", {"prog", "ab"});
    row("switch values", "prog /launchSource=explorer -x:1",
        {"prog", "/launchSource=explorer", "-x:1"});
    row("quoted program", R"("C:\Program Files\a.exe" x)", {R"(C:\Program Files\a.exe)", "x"});
    row("program keeps backslashes before its quote", R"("C:\dir\" x)", {R"(C:\dir\)", "x"});
    row("program ends at its quote", R"("a b"c d)", {"a b", "c", "d"});
    row("unquoted program keeps quotes", R"(a"b c)", {R"(a"b)", "c"});
    row("unquoted program ignores backslashes", R"(a\"b c)", {R"(a\"b)", "c"});
    row("leading blank gives an empty program", " a b", {"", "a", "b"});
    row("program only", "prog", {"prog"});
    row("unterminated quoted program", R"("a b)", {"a b"});
    row("non-ASCII", QString::fromUtf8("prog \"Größe ä\" ü"),
        {"prog", QString::fromUtf8("Größe ä"), QString::fromUtf8("ü")});
    // U+FEFF and U+FFFE are characters like any other, not byte-order marks.
    row("U+FFFE starts the line", QStringLiteral(u"\uFFFEprog a"),
        {QStringLiteral(u"\uFFFEprog"), "a"});
    row("U+FEFF starts the line", QStringLiteral(u"\uFEFF/launchSource=x"),
        {QStringLiteral(u"\uFEFF/launchSource=x")});
    row("U+FEFF and U+FFFE start tokens", QStringLiteral(u"prog \uFFFEab \"\uFEFFc d\""),
        {"prog", QStringLiteral(u"\uFFFEab"), QStringLiteral(u"\uFEFFc d")});
}

void TestWinCommandLine::splitsLikeWindows()
{
    QFETCH(QString, line);
    QFETCH(QStringList, tokens);
    QCOMPARE(split(line), tokens);
}

void TestWinCommandLine::joinsSoThatSplittingGivesBack_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << QStringList{"prog", "a", "b"};
    QTest::newRow("blanks") << QStringList{"/opt/my tools/prog", "a b", "\tc"};
    QTest::newRow("empty") << QStringList{"prog", "", "x", ""};
    QTest::newRow("quotes") << QStringList{"prog", R"(a"b)", R"(")", R"(""")"};
    QTest::newRow("backslashes") << QStringList{R"(C:\dir\)", R"(a\)", R"(a\\ b\)", R"(\"x\\")",
                                                R"(\)"};
    QTest::newRow("empty program") << QStringList{"", "x"};
    QTest::newRow("program with a backslash and a quote") << QStringList{R"(a\"b)", "x"};
    QTest::newRow("U+FEFF and U+FFFE") << QStringList{
        QStringLiteral(u"\uFFFEprog"), QStringLiteral(u"\uFEFFa b"), QStringLiteral(u"\uFFFE")};
}

void TestWinCommandLine::joinsSoThatSplittingGivesBack()
{
    QFETCH(QStringList, arguments);
    QCOMPARE(split(platform::joinCommandLine(arguments)), arguments);
}

void TestWinCommandLine::emptyLineIsTheExecutable()
{
    QCOMPARE(split(QString()), QStringList{QCoreApplication::applicationFilePath()});
}

void TestWinCommandLine::processCommandLineHoldsTheArguments()
{
    const QStringList tokens = split(fromWide(GetCommandLineW()));
    QCOMPARE(tokens.mid(1), QCoreApplication::arguments().mid(1));
    QCOMPARE(GetCommandLineW(), GetCommandLineW());
}

void TestWinCommandLine::nullArgumentsFail()
{
    int count = 0;
    QCOMPARE(CommandLineToArgvW(nullptr, &count), nullptr);
    QCOMPARE(CommandLineToArgvW(u"a b", nullptr), nullptr);
    QCOMPARE(LocalFree(nullptr), nullptr);
}

QTEST_GUILESS_MAIN(TestWinCommandLine)
#include "tst_wincommandline.moc"
