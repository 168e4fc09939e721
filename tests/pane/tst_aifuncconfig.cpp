/*
 * Stores setting texts with storeAiFuncConfig() and checks which function lists the two readers
 * make of them. The rows of readers_data() give a text, a key and the expected list; listFor()
 * picks the reader for the key. The other tests cover a setting that changes between two reads,
 * and text outside the Basic Multilingual Plane read from a copied settings file. All tests share
 * the settings under ARCPANE_HOME, so each stores its own text before it reads.
 */
#include "aifuncconfig.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// QTest keeps the "expected" column in a QVariant, which needs the list type declared.
Q_DECLARE_METATYPE(AiFuncList)

namespace {

// JSON written with single quotes.
QString json(const char *text)
{
    // Every single quote is replaced, so a value in such a text cannot hold an apostrophe.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// An expected split entry names all three keys, also where the setting lacks one: a missing value
// is expected as an empty string, not as an absent key.
AiFunc splitFunc(const QString &name, const QString &url, const QString &icon)
{
    return {{QStringLiteral("funcName"), name},
            {QStringLiteral("url"), url},
            {QStringLiteral("iconName"), icon}};
}

// Component entries have funcKey in place of url and iconName.
AiFunc componentFunc(const QString &name, const QString &key)
{
    return {{QStringLiteral("funcName"), name}, {QStringLiteral("funcKey"), key}};
}

// The list a key gives: "aiSplitFunc" through the split-button reader, any other key
// through the component reader.
AiFuncList listFor(const QString &key)
{
    // The split reader takes no key, so the key column only selects it here.
    return key == QLatin1String("aiSplitFunc") ? getAiSplitFuncList() : getComponentAiFuncList(key);
}

} // namespace

class TestAiFuncConfig : public QObject
{
    Q_OBJECT
private slots:
    void readers_data();
    void readers();
    void readAnewEachCall();
    void textBeyondTheBmpAfterRestart_data();
    void textBeyondTheBmpAfterRestart();
};

void TestAiFuncConfig::readers_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("key");
    QTest::addColumn<AiFuncList>("expected");

    // All five keys stand in one object, so each of the next five rows also shows that a reader
    // takes the array of its own key and nothing of its neighbours.
    const QString full
        = json("[{'aiSplitFunc': [{'funcName': 'Summary', 'url': 'https://ai.example/s',"
               " 'iconName': 'ai_summary'}],"
               " 'toviFunc': [{'funcName': 'Polish', 'funcKey': 'polish'}],"
               " 'ledraFunc': [{'funcName': 'Chart', 'funcKey': 'chart'}],"
               " 'slidraFunc': [{'funcName': 'Outline', 'funcKey': 'outline'}],"
               " 'pdfFunc': [{'funcName': 'Translate', 'funcKey': 'translate'},"
               " {'funcName': 'Summary', 'funcKey': 'summary'},"
               " {'funcName': 'Ask', 'funcKey': 'ask'}]}]");
    QTest::newRow("split functions")
        << full << QStringLiteral("aiSplitFunc")
        << AiFuncList{splitFunc(QStringLiteral("Summary"), QStringLiteral("https://ai.example/s"),
                                QStringLiteral("ai_summary"))};
    QTest::newRow("word-processor functions")
        << full << QStringLiteral("toviFunc")
        << AiFuncList{componentFunc(QStringLiteral("Polish"), QStringLiteral("polish"))};
    QTest::newRow("spreadsheet functions")
        << full << QStringLiteral("ledraFunc")
        << AiFuncList{componentFunc(QStringLiteral("Chart"), QStringLiteral("chart"))};
    QTest::newRow("presentation functions")
        << full << QStringLiteral("slidraFunc")
        << AiFuncList{componentFunc(QStringLiteral("Outline"), QStringLiteral("outline"))};
    QTest::newRow("pdf functions in array order")
        << full << QStringLiteral("pdfFunc")
        << AiFuncList{componentFunc(QStringLiteral("Translate"), QStringLiteral("translate")),
                      componentFunc(QStringLiteral("Summary"), QStringLiteral("summary")),
                      componentFunc(QStringLiteral("Ask"), QStringLiteral("ask"))};
    // The element also has a url, which the expected entry lacks: the component reader passes on
    // funcName and funcKey only.
    QTest::newRow("another key is looked up the same way")
        << json("[{'otherFunc': [{'funcName': 'X', 'funcKey': 'x', 'url': 'u'}]}]")
        << QStringLiteral("otherFunc")
        << AiFuncList{componentFunc(QStringLiteral("X"), QStringLiteral("x"))};

    // Both arrays would be readable inside an outer array. The missing outer array alone makes the
    // two lists empty.
    const QString topObject
        = json("{'aiSplitFunc': [{'funcName': 'S', 'url': 'https://ai.example', 'iconName': 'i'}],"
               " 'pdfFunc': [{'funcName': 'T', 'funcKey': 't'}]}");
    QTest::newRow("object at the top level, split")
        << topObject << QStringLiteral("aiSplitFunc") << AiFuncList{};
    QTest::newRow("object at the top level, pdf")
        << topObject << QStringLiteral("pdfFunc") << AiFuncList{};
    QTest::newRow("two objects: only the first")
        << json("[{'pdfFunc': [{'funcName': 'A', 'funcKey': 'a'}]},"
                " {'pdfFunc': [{'funcName': 'B', 'funcKey': 'b'}]}]")
        << QStringLiteral("pdfFunc")
        << AiFuncList{componentFunc(QStringLiteral("A"), QStringLiteral("a"))};
    // The lookup ends at the first object: {} has no pdfFunc, so the list is empty although B
    // stands in the second.
    QTest::newRow("second object is not read even when the first lacks the key")
        << json("[{}, {'pdfFunc': [{'funcName': 'B', 'funcKey': 'b'}]}]")
        << QStringLiteral("pdfFunc") << AiFuncList{};
    QTest::newRow("missing iconName")
        << json("[{'aiSplitFunc': [{'funcName': 'S', 'url': 'https://ai.example'}]}]")
        << QStringLiteral("aiSplitFunc")
        << AiFuncList{
               splitFunc(QStringLiteral("S"), QStringLiteral("https://ai.example"), QString())};
    // The number 7 is not turned into the text "7"; the value becomes empty and the entry stays.
    QTest::newRow("number funcKey")
        << json("[{'toviFunc': [{'funcName': 'P', 'funcKey': 7}]}]") << QStringLiteral("toviFunc")
        << AiFuncList{componentFunc(QStringLiteral("P"), QString())};
    // Wrong types empty the values but drop no entry: two elements give two entries of three empty
    // strings, and the second does not even have an iconName.
    QTest::newRow("non-string values")
        << json("[{'aiSplitFunc': [{'funcName': true, 'url': null,"
                " 'iconName': ['i']}, {'funcName': {'a': 1}, 'url': 2.5}]}]")
        << QStringLiteral("aiSplitFunc")
        << AiFuncList{splitFunc(QString(), QString(), QString()),
                      splitFunc(QString(), QString(), QString())};
    // One entry for each array element, whatever its type: a string, a number and null give three
    // empty entries.
    QTest::newRow("elements that are not objects")
        << json("[{'pdfFunc': ['T', 3, null]}]") << QStringLiteral("pdfFunc")
        << AiFuncList{componentFunc(QString(), QString()), componentFunc(QString(), QString()),
                      componentFunc(QString(), QString())};
    // A lone object is not taken for a list of one.
    QTest::newRow("value not an array") << json("[{'pdfFunc': {'funcName': 'T', 'funcKey': 't'}}]")
                                        << QStringLiteral("pdfFunc") << AiFuncList{};
    // The first element is an array that holds an object. The reader neither goes into it nor
    // moves on to the second element, which would give one entry.
    QTest::newRow("first element not an object")
        << json("[[{'pdfFunc': []}], {'pdfFunc': [{'funcName': 'T'}]}]")
        << QStringLiteral("pdfFunc") << AiFuncList{};
    QTest::newRow("empty array") << QStringLiteral("[]") << QStringLiteral("pdfFunc")
                                 << AiFuncList{};
    // The text breaks off before its closing brackets. Nothing is saved from the part that could
    // be read, so T does not appear.
    QTest::newRow("not JSON") << json("[{'pdfFunc': [{'funcName': 'T'") << QStringLiteral("pdfFunc")
                              << AiFuncList{};
    QTest::newRow("plain text") << QStringLiteral("pdfFunc") << QStringLiteral("pdfFunc")
                                << AiFuncList{};
    QTest::newRow("empty") << QString() << QStringLiteral("aiSplitFunc") << AiFuncList{};
    // With the key twice in one object the list is empty: neither A of the first array nor B of
    // the second.
    QTest::newRow("key twice") << json("[{'pdfFunc': [{'funcName': 'A', 'funcKey': 'a'}],"
                                       " 'pdfFunc': [{'funcName': 'B', 'funcKey': 'b'}]}]")
                               << QStringLiteral("pdfFunc") << AiFuncList{};
    QTest::newRow("non-ASCII names")
        << json("[{'toviFunc': [{'funcName': 'Zusammenfassen ✓', 'funcKey': 'z'}]}]")
        << QStringLiteral("toviFunc")
        << AiFuncList{componentFunc(QStringLiteral("Zusammenfassen ✓"), QStringLiteral("z"))};
}

void TestAiFuncConfig::readers()
{
    QFETCH(QString, setting);
    QFETCH(QString, key);
    QFETCH(AiFuncList, expected);

    // Replaces the text of the row before, as the rows share one settings file.
    storeAiFuncConfig(setting);
    QCOMPARE(listFor(key), expected);
    // Only read, never repaired.
    QCOMPARE(readAiFuncConfig(), setting);
}

// The list shrinks from one entry to none only if the second call reads the setting again and does
// not reuse the first result.
void TestAiFuncConfig::readAnewEachCall()
{
    storeAiFuncConfig(json("[{'pdfFunc': [{'funcName': 'A', 'funcKey': 'a'}]}]"));
    QCOMPARE(getComponentAiFuncList(QStringLiteral("pdfFunc")).size(), 1);
    storeAiFuncConfig(json("[{'pdfFunc': []}]"));
    QCOMPARE(getComponentAiFuncList(QStringLiteral("pdfFunc")), AiFuncList{});
}

void TestAiFuncConfig::textBeyondTheBmpAfterRestart_data()
{
    QTest::addColumn<QString>("funcName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("emoji") << QStringLiteral("🤖 AI summary")
                           << QStringLiteral("🤖 AI summary");
    QTest::newRow("several planes") << QStringLiteral("𝄞 Noten 𠀀 ✓ 🤖🤖")
                                    << QStringLiteral("𝄞 Noten 𠀀 ✓ 🤖🤖");
    QTest::newRow("escaped in the entry")
        << QStringLiteral("\\ud83e\\udd16 \\\\u0041") << QStringLiteral("🤖 \\u0041");
}

void TestAiFuncConfig::textBeyondTheBmpAfterRestart()
{
    QFETCH(QString, funcName);
    QFETCH(QString, expected);
    // The name is put in after json() has replaced the quotes, so it enters the JSON text exactly
    // as the row gives it, escapes included.
    storeAiFuncConfig(json("[{'aiSplitFunc': [{'funcName': '%1', 'url': 'https://ai.example/s',"
                           " 'iconName': 'ai_summary'}]}]")
                          .arg(funcName));

    // A host that starts anew reads the settings file from disk, as a copy in another home is.
    const QByteArray home = qgetenv("ARCPANE_HOME");
    // Runs on every way out, also when a QVERIFY below returns early, so no later reader is left
    // with a home whose directory is gone.
    const auto restoreHome = qScopeGuard([&] { qputenv("ARCPANE_HOME", home); });
    QTemporaryDir restarted;
    // QFile::copy() does not create directories, so the target's has to exist first.
    QVERIFY(QDir().mkpath(restarted.filePath("settings")));
    QVERIFY(QFile::copy(QString::fromUtf8(home) + "/settings/plugins.ini",
                        restarted.filePath("settings/plugins.ini")));
    // From here the settings come from the copy, until the guard sets the old home back.
    qputenv("ARCPANE_HOME", restarted.path().toUtf8());
    const AiFuncList list = getAiSplitFuncList();
    // Checked before first(), which must not be called on an empty list; a failed QCOMPARE leaves
    // the function.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().value(QStringLiteral("funcName")), expected);
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before the application and the test exist, so that nothing reads or writes the user's
    // own settings. The directory is declared first and therefore removed last.
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    TestAiFuncConfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aifuncconfig.moc"
