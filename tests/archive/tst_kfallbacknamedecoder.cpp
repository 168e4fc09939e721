// Decoding names without a detected charset: UTF-8 where valid, else the code page, with
// every byte kept apart.

#include <QtTest>

#include <QSet>
#include <QTextCodec>

#include "kfallbacknamedecoder.h"

namespace {

// Checks the decoder in two ways. The toUnicode rows pair a code page and raw bytes with the exact
// text expected, while distinctNamesStayDistinct takes each code page of this list, decodes tens
// of thousands of short names and compares the number of different texts with the number of names.
// isUtf8 picks the names for the second test, and escaped builds expected text for the first.
const char *const codePages[]
    = {"windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
       "windows-1255", "windows-1256", "windows-1257", "windows-1258", "windows-874",
       "Shift_JIS",    "GBK",          "Big5",         "EUC-KR"};

bool isUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    // MIB 106 is UTF-8. Passing a state makes the codec count bad sequences, and a sequence cut
    // off at the end is held in remainingChars, so "\xe9" alone fails the test below.
    QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// The lone surrogate that stands for a byte the code page cannot decode.
QString escaped(ushort byte)
{
    // Byte 0xD2 becomes U+DCD2. Even 0xFF stays within the low surrogates, and well-formed text
    // has no lone surrogate, so an escaped byte cannot be taken for a decoded character.
    return QString(QChar(ushort(0xDC00 + byte)));
}

} // namespace

class TestKFallbackNameDecoder : public QObject
{
    Q_OBJECT

private slots:
    void toUnicode_data();
    void toUnicode();
    void distinctNamesStayDistinct_data();
    void distinctNamesStayDistinct();
};

void TestKFallbackNameDecoder::toUnicode_data()
{
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("windows-1251") << QByteArray("a/b.txt") << "a/b.txt";
    QTest::newRow("valid UTF-8 kept")
        << QByteArray("windows-1251") << QByteArray("\xd0\x9f\xd1\x80\xd0\xb8")
        << QStringLiteral(u"При");
    // The literal is split because \xbf followed directly by "a" would be read as one longer hex
    // escape.
    QTest::newRow("byte-order mark kept") << QByteArray("windows-1252")
                                          << QByteArray("\xef\xbb\xbf"
                                                        "a")
                                          << QStringLiteral(u"\uFEFFa");
    QTest::newRow("windows-1251") << QByteArray("windows-1251")
                                  << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2.txt")
                                  << QStringLiteral(u"Привет.txt");
    QTest::newRow("windows-1252") << QByteArray("windows-1252") << QByteArray("caf\xe9")
                                  << QStringLiteral(u"café");
    // 0xC1 is Α in windows-1253 but 0xD2 is unassigned there, so just that byte is escaped.
    QTest::newRow("byte outside windows-1253")
        << QByteArray("windows-1253") << QByteArray("\xc1\xd2")
        << QStringLiteral(u"Α") + escaped(0xD2);
    QTest::newRow("Shift_JIS") << QByteArray("Shift_JIS") << QByteArray("\x95\x5c\x8e\x9a.txt")
                               << QStringLiteral(u"表字.txt");
    QTest::newRow("Shift_JIS, lone lead byte at the end")
        << QByteArray("Shift_JIS") << QByteArray("\x95\x5c\x81")
        << QStringLiteral(u"表") + escaped(0x81);
    // 0x20 cannot be a trail byte, so only 0x81 is escaped and the space survives as a character
    // of its own.
    QTest::newRow("Shift_JIS, invalid pair")
        << QByteArray("Shift_JIS") << QByteArray("\x81\x20\x95\x5c")
        << escaped(0x81) + QStringLiteral(u" 表");
    QTest::newRow("GBK") << QByteArray("GBK") << QByteArray("\xd6\xd0\xce\xc4")
                         << QStringLiteral(u"中文");
    QTest::newRow("Big5") << QByteArray("Big5") << QByteArray("\xa4\xa4\xa4\xe5")
                          << QStringLiteral(u"中文");
    QTest::newRow("EUC-KR") << QByteArray("EUC-KR") << QByteArray("\xc7\xd1\xb1\xdb")
                            << QStringLiteral(u"한글");
    QTest::newRow("no code page") << QByteArray() << QByteArray("caf\xe9")
                                  << QStringLiteral(u"café");
}

void TestKFallbackNameDecoder::toUnicode()
{
    QFETCH(QByteArray, codePage);
    QFETCH(QByteArray, name);
    QFETCH(QString, text);

    QTextCodec *codec = codePage.isEmpty() ? nullptr : QTextCodec::codecForName(codePage);
    // Without this check a codec Qt lacks would arrive as nullptr and silently run the "no code
    // page" case.
    QVERIFY(codePage.isEmpty() || codec);
    QCOMPARE(KFallbackNameDecoder(codec).toUnicode(name.constData(), name.size()), text);
}

void TestKFallbackNameDecoder::distinctNamesStayDistinct_data()
{
    QTest::addColumn<QByteArray>("codePage");
    for (const char *codePage : codePages)
        QTest::newRow(codePage) << QByteArray(codePage);
}

void TestKFallbackNameDecoder::distinctNamesStayDistinct()
{
    QFETCH(QByteArray, codePage);

    // Every name of one and of two bytes that is not UTF-8.
    const KFallbackNameDecoder decoder(QTextCodec::codecForName(codePage));
    QSet<QString> texts;
    int names = 0;
    for (int first = 0x80; first <= 0xFF; ++first) {
        // A second byte of -1 stands for the one-byte name.
        for (int second = -1; second <= 0xFF; ++second) {
            QByteArray name(1, char(first));
            if (second >= 0)
                name += char(second);
            // Valid UTF-8 has to stay out: "\xc3\xa9" and, in windows-1252, "\xe9" both read as é.
            // That leaves 128 + 128 * 255 - 1920 = 30848 names for each code page.
            if (isUtf8(name) || name.contains('\0'))
                continue;
            texts.insert(decoder.toUnicode(name.constData(), name.size()));
            ++names;
        }
    }
    // Two names with the same text make the set smaller than the count.
    QCOMPARE(texts.size(), names);
}

QTEST_GUILESS_MAIN(TestKFallbackNameDecoder)
#include "tst_kfallbacknamedecoder.moc"
