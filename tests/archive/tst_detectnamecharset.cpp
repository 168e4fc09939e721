// The charset detection of raw entry names, on byte buffers as the listing builds them:
// all names of an archive concatenated without separators.

#include <QtTest>

#include <QRandomGenerator>
#include <QTextCodec>

#include "detectnamecharset.h"

namespace {

// The complete set of names the detector may return besides an empty result. It is built on the
// first call and shared after that. Windows-1250 and windows-1252 are not in it, so text in those
// encodings must give an empty result or one of the names listed.
const QSet<QByteArray> &reportableNames()
{
    static const QSet<QByteArray> names = {
        "UTF-8",        "UTF-16",       "UTF-32",       "ASCII",        "ISO-8859-1",
        "HZ-GB-2312",   "ISO-2022-CN",  "ISO-2022-JP",  "ISO-2022-KR",  "SHIFT_JIS",
        "EUC-JP",       "GB18030",      "EUC-KR",       "BIG5",         "EUC-TW",
        "WINDOWS-1251", "KOI8-R",       "ISO-8859-5",   "MAC-CYRILLIC", "IBM866",
        "IBM855",       "ISO-8859-7",   "WINDOWS-1253", "WINDOWS-1255", "ISO-8859-8",
        "ISO-8859-6",   "WINDOWS-1256", "TIS-620",      "ISO-8859-11",
    };
    return names;
}

QByteArray encodedNames(const char *codecName, const QStringList &names)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    // Aborts the whole run, because without the codec the rows would test the wrong bytes.
    if (!codec)
        qFatal("no codec %s", codecName);
    // Joined with nothing in between, as in the listing. Characters the codec cannot express are
    // replaced, which is harmless for rows that only check the set of names.
    return codec->fromUnicode(names.join(QString()));
}

const QStringList koreanNames = {
    QStringLiteral(u"문서/"),
    QStringLiteral(u"문서/보고서_2023년.hwp"),
    QStringLiteral(u"문서/회의록.txt"),
    QStringLiteral(u"사진/여름휴가/바닷가.jpg"),
    QStringLiteral(u"사진/가족사진.png"),
    QStringLiteral(u"음악/노래모음.mp3"),
};
const QStringList japaneseNames = {
    QStringLiteral(u"資料/"),
    QStringLiteral(u"資料/会議の議事録.txt"),
    QStringLiteral(u"資料/見積書_最新版.xlsx"),
    QStringLiteral(u"写真/夏休みの旅行.jpg"),
    QStringLiteral(u"写真/家族の写真.png"),
    QStringLiteral(u"音楽/お気に入りの曲.mp3"),
};
// Rich in kana, which is enough evidence for a verdict; the mostly kanji list above gives none in
// Shift_JIS.
const QStringList kanaRichNames = {
    QStringLiteral(u"ドキュメント/プロジェクト計画書.docx"),
    QStringLiteral(u"ドキュメント/ひらがなとカタカナのテスト.txt"),
    QStringLiteral(u"新しいフォルダー/画像ファイル.jpg"),
    QStringLiteral(u"デスクトップ/ショートカット.lnk"),
};
const QStringList chineseNames = {
    QStringLiteral(u"文档/"),
    QStringLiteral(u"文档/会议记录.txt"),
    QStringLiteral(u"文档/年度报告最终版.docx"),
    QStringLiteral(u"照片/暑假旅行.jpg"),
    QStringLiteral(u"照片/家庭合影.png"),
    QStringLiteral(u"音乐/我喜欢的歌曲.mp3"),
};
const QStringList russianNames = {
    QStringLiteral(u"Документы/"),
    QStringLiteral(u"Документы/Отчёт за год.docx"),
    QStringLiteral(u"Документы/Протокол собрания.txt"),
    QStringLiteral(u"Фотографии/Летний отпуск.jpg"),
};
// Longer than the list above on purpose: in windows-1251 these names are recognised, while the
// short ones stay under the acceptance limit.
const QStringList longRussianNames = {
    QStringLiteral(u"Документы/Годовой отчёт о проделанной работе отдела продаж.docx"),
    QStringLiteral(u"Музыка/Лучшие песни русских исполнителей прошлого века.mp3"),
    QStringLiteral(u"Фотографии/Летний отпуск на берегу Чёрного моря с семьёй.jpg"),
};
const QStringList greekNames = {
    QStringLiteral(u"Έγγραφα/Αναφορά του έτους.docx"),
    QStringLiteral(u"Φωτογραφίες/Καλοκαίρι στη θάλασσα.jpg"),
};
const QStringList latinNames = {
    QStringLiteral(u"Données/Résumé.txt"),       QStringLiteral(u"Über uns/Größe.pdf"),
    QStringLiteral(u"Años/Canción.mp3"),         QStringLiteral(u"Zażółć gęślą jaźń.txt"),
    QStringLiteral(u"Příliš žluťoučký kůň.doc"), QStringLiteral(u"Árvíztűrő tükörfúrógép.xls"),
};
const QStringList westernNames = {
    QStringLiteral(u"café/"),
    QStringLiteral(u"café/crème brûlée.txt"),
    QStringLiteral(u"München/Straße.pdf"),
    QStringLiteral(u"señor/niño.mp3"),
};

// Puts the high bytes between ASCII, so each stretch of them stays short. A count of 2 with é
// gives "dir/file0é.txtdir/file1é.txt".
QByteArray repeatedName(const QByteArray &highBytes, int count)
{
    QByteArray names;
    for (int i = 0; i < count; ++i)
        names += "dir/file" + QByteArray::number(i) + highBytes + ".txt";
    return names;
}

} // namespace

// The first pair of slots checks exact verdicts on chosen buffers. The second checks a weaker rule
// on many more: whatever the input, the result is empty or a name from reportableNames().
class TestDetectNameCharset : public QObject
{
    Q_OBJECT

private slots:
    void detects_data();
    void detects();
    void neverReportsOffList_data();
    void neverReportsOffList();
};

void TestDetectNameCharset::detects_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray eAcute("\xc3\xa9");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("pure ascii") << QByteArray("docs/readme.txt"
                                              "docs/a b.c"
                                              "src/main.cpp")
                                << QByteArray("ASCII");
    // The literal is split after \xa0 because the following "b" is a hex digit and would be read
    // as part of the escape. The byte order mark row is split before "a.txt" for the same reason.
    QTest::newRow("ascii with 0xA0") << QByteArray("docs/a\xa0"
                                                   "b.txt"
                                                   "c.txt")
                                     << QByteArray("ISO-8859-1");
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf"
                                             "a.txt")
                               << QByteArray("UTF-8");
    // Five characters in short runs are not enough for a verdict and six are; the pair of rows
    // holds that limit from both sides.
    QTest::newRow("5 utf-8 chars in short runs") << repeatedName(eAcute, 5) << QByteArray();
    QTest::newRow("6 utf-8 chars in short runs") << repeatedName(eAcute, 6) << QByteArray("UTF-8");
    // \xe9 opens a three-byte sequence that "y" breaks. The ten valid characters after it no
    // longer help, although six would have been enough on their own.
    QTest::newRow("3 valid utf-8 chars, then invalid")
        << repeatedName(eAcute, 3) + "x\xe9y" + repeatedName(eAcute, 10) << QByteArray();
    // The same five characters as in the next row, and only the length of the stretch differs: 10
    // + 1020 = 1030 high bytes here against 10 + 20 = 30 there. The lone \x80 bytes add length but
    // no characters.
    QTest::newRow("5 utf-8 chars completed in a run over 1024 bytes")
        << "a" + eAcute.repeated(5) + QByteArray(1020, '\x80') + "b.txt" << QByteArray("UTF-8");
    QTest::newRow("5 utf-8 chars completed in a short run")
        << "a" + eAcute.repeated(5) + QByteArray(20, '\x80') + "b.txt" << QByteArray();
    QTest::newRow("korean euc-kr") << encodedNames("EUC-KR", koreanNames) << QByteArray("EUC-KR");
    QTest::newRow("japanese shift_jis")
        << encodedNames("Shift_JIS", kanaRichNames) << QByteArray("SHIFT_JIS");
    QTest::newRow("japanese euc-jp")
        << encodedNames("EUC-JP", kanaRichNames) << QByteArray("EUC-JP");
    QTest::newRow("few kanji names in shift_jis")
        << encodedNames("Shift_JIS", japaneseNames) << QByteArray();
    QTest::newRow("russian windows-1251")
        << encodedNames("windows-1251", longRussianNames) << QByteArray("WINDOWS-1251");
    QTest::newRow("russian koi8-r")
        << encodedNames("KOI8-R", longRussianNames) << QByteArray("KOI8-R");
    QTest::newRow("short russian names, below 0.60")
        << encodedNames("windows-1251", russianNames) << QByteArray();
    // Windows-1252 is not a name the detector may give, so the right answer is no verdict.
    QTest::newRow("western windows-1252")
        << encodedNames("windows-1252", westernNames) << QByteArray();
}

void TestDetectNameCharset::detects()
{
    QFETCH(QByteArray, names);
    QFETCH(QByteArray, expected);

    QCOMPARE(detectNameCharset(names), expected);
}

void TestDetectNameCharset::neverReportsOffList_data()
{
    QTest::addColumn<QByteArray>("names");

    const struct
    {
        const char *codec;
        // A reference to one of the lists above, which live as long as the program, so nothing is
        // copied.
        const QStringList &names;
    } encodings[] = {
        {"windows-1250", latinNames},   {"windows-1252", latinNames},
        {"windows-1252", westernNames}, {"ISO-8859-1", westernNames},
        {"ISO-8859-2", latinNames},     {"ISO-8859-15", westernNames},
        {"IBM 850", westernNames},      {"windows-1257", latinNames},
        {"macintosh", westernNames},    {"windows-1251", russianNames},
        {"KOI8-R", russianNames},       {"IBM866", russianNames},
        {"windows-1253", greekNames},   {"ISO-8859-7", greekNames},
        {"Shift_JIS", japaneseNames},   {"Shift_JIS", kanaRichNames},
        {"EUC-JP", japaneseNames},      {"GBK", chineseNames},
        {"Big5", chineseNames},         {"EUC-KR", koreanNames},
        {"UTF-8", latinNames},
    };
    // Two rows per encoding: all names together, and the first name alone, as very short input is
    // where a guess goes wrong most easily.
    for (const auto &encoding : encodings) {
        const QByteArray bytes = encodedNames(encoding.codec, encoding.names);
        QTest::addRow("%s, %d bytes", encoding.codec, bytes.size()) << bytes;
        QTest::addRow("%s, first name", encoding.codec)
            << encodedNames(encoding.codec, encoding.names.mid(0, 1));
    }

    // The fixed seed makes the same 40 buffers on every run, so a failing row can be repeated.
    // Adding or removing a draw changes all buffers after it.
    QRandomGenerator random(20240601);
    for (int i = 0; i < 40; ++i) {
        // bounded() excludes its limit, so the length runs from 1 to 3000. The content may start
        // uninitialized because the loop below sets every byte.
        QByteArray bytes(1 + random.bounded(3000), Qt::Uninitialized);
        // Even rows hold only bytes 0x80 to 0xFF, odd rows the full range from 0x00 to 0xFF.
        const bool highOnly = i % 2 == 0;
        for (char &byte : bytes)
            byte
                = static_cast<char>(highOnly ? 0x80 + random.bounded(0x80) : random.bounded(0x100));
        QTest::addRow("random %d", i) << bytes;
    }
}

void TestDetectNameCharset::neverReportsOffList()
{
    QFETCH(QByteArray, names);

    const QByteArray charset = detectNameCharset(names);
    // An empty result means no verdict and is allowed. The offending name is printed on failure.
    QVERIFY2(charset.isEmpty() || reportableNames().contains(charset), charset.constData());
}

QTEST_GUILESS_MAIN(TestDetectNameCharset)
#include "tst_detectnamecharset.moc"
