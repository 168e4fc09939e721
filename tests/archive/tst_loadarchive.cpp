// Listing archives: formats, failures, encrypted headers, legacy name encodings and
// separator normalisation, on archives made here and on fixtures from libarchive's tests.

#include <QtTest>

#include <QTextCodec>

#include <clocale>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <archive_entry.h>

#include "karchivetree.h"
#include "loadarchive.h"
#include "testarchives.h"

using Entries = QVector<TestEntry>;
// Lists archives and compares the result code, the detected charset and the tree with what each
// row expects. The archives come from writeTestArchive(), from command line tools or from
// fixtures, and pass through list(), which runs loadArchive() on a new tree and turns that tree
// into text lines. The name tests build their expected lines through the same tree class, so they
// differ only when the decoding does. init() gives every row an empty folder. The language
// variables are shared by the whole process, so a test that changes them must restore the English
// default.
Q_DECLARE_METATYPE(Entries)

namespace {

// "d" marks a folder and "f" a file. The three files of writeSampleFiles() give five lines, as
// each folder has its own.
const QStringList sampleLines
    = {"d docs", "f docs/a.txt", "f docs/b.txt", "d src", "f src/main.cpp"};

// The sample files on disk, for the archive tools.
void writeSampleFiles(const QString &dir)
{
    QDir().mkpath(dir + "/docs");
    QDir().mkpath(dir + "/src");
    for (const char *name : {"docs/a.txt", "docs/b.txt", "src/main.cpp"}) {
        QFile file(dir + '/' + name);
        file.open(QIODevice::WriteOnly);
        // 820 bytes per file: empty files would leave the encryption options of the tools nothing
        // to encrypt.
        file.write(QByteArray("some data to be compressed and encrypted\n").repeated(20));
    }
}

struct Listing
{
    // No row expects -1, so a result that was never assigned cannot pass.
    int result = -1;
    QByteArray charset;
    QStringList lines;
};

// The null argument means that there is no cancel flag. The tree lives only for this call; the
// lines are taken from it before it goes.
Listing list(const QString &path)
{
    KArchiveTree tree(path);
    Listing listing;
    listing.result = loadArchive(path, &tree, nullptr, &listing.charset);
    listing.lines = treeLines(tree);
    return listing;
}

// Gives the lines an archive with these file names should produce. Folders and their order come
// from the tree itself, so the name tests need not spell them out; "x" is just a path for the
// tree, and nothing is loaded from it.
QStringList encodedNamesLines(const QStringList &names)
{
    KArchiveTree tree("x");
    for (const QString &name : names)
        tree.addPath(name, false);
    return treeLines(tree);
}

// Long names, to give the charset detection enough letters; the short ones below are expected to
// stay undetected.
const QStringList russianNames = {
    QStringLiteral(u"Документы/Годовой отчёт о проделанной работе отдела продаж.docx"),
    QStringLiteral(u"Музыка/Лучшие песни русских исполнителей прошлого века.mp3"),
    QStringLiteral(u"Фотографии/Летний отпуск на берегу Чёрного моря с семьёй.jpg"),
};
const QStringList shortRussianNames = {QStringLiteral(u"Отчёт.txt"), QStringLiteral(u"Фото.jpg")};
// Names of one length: undecodable bytes would make them one name.
const QStringList sameLengthRussianNames
    = {QStringLiteral(u"Привет.txt"), QStringLiteral(u"Пароль.txt"), QStringLiteral(u"Список.txt"),
       QStringLiteral(u"Работа/Отчёт.doc"), QStringLiteral(u"Работа/Письмо.doc")};

// The names of an archive whose charset is not detected, as the English default reads them.
QString undetected(const QByteArray &raw)
{
    // Right only for names that are not valid UTF-8, since valid UTF-8 is kept even without a
    // charset. The bytes cf f0, "Пр" in windows-1251, come out as "Ïð".
    return QTextCodec::codecForName("windows-1252")->toUnicode(raw);
}

const QStringList kanaNames = {
    QStringLiteral(u"ドキュメント/プロジェクト計画書.docx"),
    QStringLiteral(u"ドキュメント/ひらがなとカタカナのテスト.txt"),
    QStringLiteral(u"新しいフォルダー/画像ファイル.jpg"),
    QStringLiteral(u"デスクトップ/ショートカット.lnk"),
};
const QStringList koreanNames = {
    QStringLiteral(u"문서/보고서_2023년.hwp"),   QStringLiteral(u"문서/회의록.txt"),
    QStringLiteral(u"사진/여름휴가/바닷가.jpg"), QStringLiteral(u"사진/가족사진.png"),
    QStringLiteral(u"음악/노래모음.mp3"),
};

} // namespace

class TestLoadArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void writtenFormats_data();
    void writtenFormats();
    void toolArchives_data();
    void toolArchives();
    void failures_data();
    void failures();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
    void legacyNames_data();
    void legacyNames();
    void undetectedNames_data();
    void undetectedNames();
    void decodeEntryName_data();
    void decodeEntryName();
    void wideNameWhenMultibyteIsMissing();
    void fixtures_data();
    void fixtures();

private:
    // Replaced by init() before every row; the old folder is deleted along with its object.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestLoadArchive::initTestCase()
{
    // Names that are not UTF-8 and whose charset is not detected are read in the code page of
    // the user's language: English unless a test says otherwise.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(name);
    // With the other variables gone, LANGUAGE alone selects the language. undetectedNames() has to
    // remove it before LANG can count.
    qputenv("LANGUAGE", "en_US");
}

void TestLoadArchive::init()
{
    // A new folder per row keeps files such as "archive" or "out.zip" from one row out of the
    // next.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestLoadArchive::writtenFormats_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("filter");

    QTest::newRow("zip") << QByteArray("zip") << QByteArray();
    QTest::newRow("7z") << QByteArray("7zip") << QByteArray();
    QTest::newRow("tar") << QByteArray("ustar") << QByteArray();
    QTest::newRow("tar.gz") << QByteArray("pax") << QByteArray("gzip");
    QTest::newRow("tar.xz") << QByteArray("gnutar") << QByteArray("xz");
    QTest::newRow("cpio") << QByteArray("newc") << QByteArray();
    QTest::newRow("cpio.bz2") << QByteArray("odc") << QByteArray("bzip2");
}

void TestLoadArchive::writtenFormats()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, filter);

    // The names cover the normalisation: "/abs//p/" loses its empty parts and becomes abs/p, the
    // backslash in "sub\\file" separates like a slash, and "." and ".." stay as plain folder
    // names. The second docs/a.txt must not add a line, and src must appear although only a file
    // below it is stored.
    const Entries entries = {
        {"docs/", true},          {"docs/a.txt", false}, {"src/main.cpp", false},
        {"dir/sub\\file", false}, {"/abs//p/", true},    {"./x/../y", false},
        {"docs/a.txt", false},
    };
    const QString path = m_dir->filePath("archive");
    QVERIFY(
        writeTestArchive(path, format, entries, filter.isEmpty() ? nullptr : filter.constData()));

    const Listing listing = list(path);
    QCOMPARE(listing.result, 0);
    // Pure ASCII names are reported as ASCII, not as an empty charset.
    QCOMPARE(listing.charset, QByteArray("ASCII"));
    QCOMPARE(listing.lines,
             (QStringList{"d .", "d ./x", "d ./x/..", "f ./x/../y", "d abs", "d abs/p", "d dir",
                          "d dir/sub", "f dir/sub/file", "d docs", "f docs/a.txt", "d src",
                          "f src/main.cpp"}));
}

void TestLoadArchive::toolArchives_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("lines");

    const QStringList files = {"docs", "src"};
    // zip appends ".zip" to "out", while bsdtar writes the name as given. toolArchives() therefore
    // looks for "out*".
    QTest::newRow("zip") << "zip" << QStringList{"-qr", "out", "docs", "src"} << 0 << sampleLines;
    // Encrypting the data leaves the names readable, so the listing succeeds without a password.
    // The same holds for the AES and 7z rows.
    QTest::newRow("zip, data encrypted")
        << "zip" << QStringList{"-qr", "-P", "secret", "out", "docs", "src"} << 0 << sampleLines;
    QTest::newRow("zip, data AES-encrypted")
        << "7z" << QStringList{"a", "-tzip", "-mem=AES256", "-psecret", "out.zip", "docs", "src"}
        << 0 << sampleLines;
    QTest::newRow("7z") << "7z" << QStringList{"a", "out.7z", "docs", "src"} << 0 << sampleLines;
    QTest::newRow("7z, data encrypted")
        << "7z" << QStringList{"a", "-psecret", "out.7z", "docs", "src"} << 0 << sampleLines;
    // -mhe=on encrypts the 7z headers, names included. Nothing can be listed without the password,
    // and result 2 tells this apart from the 3 of a damaged archive.
    QTest::newRow("7z, headers encrypted")
        << "7z" << QStringList{"a", "-psecret", "-mhe=on", "out.7z", "docs", "src"} << 2
        << QStringList();
    QTest::newRow("tar.gz") << "bsdtar" << QStringList{"-czf", "out", "docs", "src"} << 0
                            << sampleLines;
    QTest::newRow("cpio") << "bsdtar"
                          << QStringList{"--format", "newc", "-cf", "out", "docs", "src"} << 0
                          << sampleLines;
}

void TestLoadArchive::toolArchives()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, result);
    QFETCH(QStringList, lines);

    writeSampleFiles(m_dir->path());
    // Runs inside the folder because the arguments name docs, src and the output by relative
    // paths.
    QVERIFY(runProgram(program, arguments, m_dir->path()));
    const QStringList outputs = QDir(m_dir->path()).entryList({"out*"}, QDir::Files);
    // Exactly one output is required, so the file listed below is the one the tool has just made.
    QCOMPARE(outputs.size(), 1);

    const Listing listing = list(m_dir->filePath(outputs.first()));
    QCOMPARE(listing.result, result);
    QCOMPARE(listing.lines, lines);
}

// An empty file counts as an archive without entries and gives 0; the other rows give 3. No row
// may leave lines behind, so entries read before the damage must not remain in the tree.
void TestLoadArchive::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");

    QTest::newRow("empty file") << "empty" << 0;
    QTest::newRow("missing file") << "missing" << 3;
    QTest::newRow("empty path") << "" << 3;
    QTest::newRow("folder") << "folder" << 3;
    QTest::newRow("unrecognised") << "junk" << 3;
    QTest::newRow("zip with damaged local headers") << "damaged.zip" << 3;
    QTest::newRow("truncated tar") << "truncated.tar" << 3;
    QTest::newRow("truncated 7z") << "truncated.7z" << 3;
    QTest::newRow("truncated tar.gz") << "truncated.tar.gz" << 3;
}

void TestLoadArchive::failures()
{
    QFETCH(QString, name);
    QFETCH(int, result);

    const QDir dir(m_dir->path());
    // Opening for writing creates the file, and the temporary QFile closes it at once, still
    // empty.
    QVERIFY(QFile(dir.filePath("empty")).open(QIODevice::WriteOnly));
    QVERIFY(dir.mkdir("folder"));
    QFile junk(dir.filePath("junk"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The length of 21 includes the literal's closing NUL, so 100 copies make 2100 bytes.
    junk.write(QByteArray("\x01\x02\x03\x04 not an archive ", 21).repeated(100));
    // Closed here so that the buffered bytes are on disk before the listing reads them.
    junk.close();

    Entries entries;
    for (int i = 0; i < 200; ++i)
        entries.append({"dir/file" + QByteArray::number(i), false});
    // Writes a whole archive, damages its bytes in memory and saves them under the target name. A
    // QVERIFY in here returns from the lambda only; the failure is recorded, but failures() itself
    // goes on.
    const auto writeDamaged = [&](const QString &target, const char *format, const char *filter,
                                  const std::function<void(QByteArray &)> &damage) {
        QVERIFY(writeTestArchive(dir.filePath("whole"), format, entries, filter));
        QFile file(dir.filePath("whole"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        damage(bytes);
        QFile out(dir.filePath(target));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    writeDamaged("damaged.zip", "zip", nullptr, [](QByteArray &bytes) {
        // The search starts at 4 to spare the signature at offset 0, so the file still begins like
        // a zip. In each later local header "PK\x03\x04" becomes "PKX\x04"; searching again from
        // the same offset then finds the next one, and the loop ends when none is left.
        for (int at = bytes.indexOf("PK\x03\x04", 4); at >= 0; at = bytes.indexOf("PK\x03\x04", at))
            bytes[at + 2] = 'X';
    });
    // Keeps 100 whole blocks of 512 bytes and 300 bytes of the next, 51500 in all. The 200 headers
    // alone need 102400, so the cut falls well inside the archive.
    writeDamaged("truncated.tar", "ustar", nullptr,
                 [](QByteArray &bytes) { bytes.truncate(512 * 100 + 300); });
    // The index of a 7z file lies at its end, so the cut removes it while the signature at the
    // start remains.
    writeDamaged("truncated.7z", "7zip", nullptr,
                 [](QByteArray &bytes) { bytes.chop(bytes.size() / 3); });
    writeDamaged("truncated.tar.gz", "ustar", "gzip",
                 [](QByteArray &bytes) { bytes.truncate(bytes.size() / 2); });

    // An empty name goes through as it is, since filePath("") would name the folder instead of no
    // path at all.
    const Listing listing = list(name.isEmpty() ? name : dir.filePath(name));
    QCOMPARE(listing.result, result);
    QCOMPARE(listing.lines, QStringList());
}

void TestLoadArchive::onlyRegularFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");

    // A FIFO without a writer would block the open for good.
    QTest::newRow("FIFO") << "fifo" << 3;
    QTest::newRow("link to a FIFO") << "fifo-link" << 3;
    // filePath() returns an absolute name unchanged, so this row opens the real device and not
    // something in the temporary folder.
    QTest::newRow("character device") << "/dev/null" << 3;
    QTest::newRow("socket") << "socket" << 3;
    // Together with the link to a FIFO this fixes the rule: the type of the link's target decides,
    // so links as such are not refused.
    QTest::newRow("link to an archive") << "archive-link" << 0;
}

void TestLoadArchive::onlyRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(int, result);

    const QDir dir(m_dir->path());
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    QVERIFY(QFile::link(dir.filePath("fifo"), dir.filePath("fifo-link")));
    QVERIFY(writeTestArchive(dir.filePath("archive"), "ustar", {{"a.txt", false}}));
    QVERIFY(QFile::link(dir.filePath("archive"), dir.filePath("archive-link")));
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath("socket"));
    // sun_path has a fixed size, and "<" leaves room for the NUL that qstrcpy adds. A very long
    // temporary path fails here instead of overrunning the array.
    QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
    qstrcpy(address.sun_path, socketPath.constData());
    // Kept in a variable and checked only after close(), because a failing QVERIFY returns at once
    // and would leave the socket open.
    const bool bound = bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && listen(listener, 1) == 0;

    const Listing listing = list(dir.filePath(name));
    // The socket is still listening while list() runs, so a refusal cannot come from a server that
    // has gone.
    close(listener);
    QVERIFY(bound);
    QCOMPARE(listing.result, result);
    QCOMPARE(listing.lines, result == 0 ? QStringList{"f a.txt"} : QStringList());
}

// "codec" is the encoding in which the names are written, "charset" the name the listing must
// report. An empty charset means that none is detected, and legacyNames() then expects the
// windows-1252 reading.
void TestLoadArchive::legacyNames_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("charset");

    QTest::newRow("windows-1251 in tar") << QByteArray("ustar") << QByteArray("windows-1251")
                                         << russianNames << QByteArray("WINDOWS-1251");
    QTest::newRow("koi8-r in cpio")
        << QByteArray("newc") << QByteArray("KOI8-R") << russianNames << QByteArray("KOI8-R");
    QTest::newRow("cp866 in tar") << QByteArray("ustar") << QByteArray("IBM866") << russianNames
                                  << QByteArray("IBM866");
    QTest::newRow("shift_jis in zip")
        << QByteArray("zip") << QByteArray("Shift_JIS") << kanaNames << QByteArray("SHIFT_JIS");
    QTest::newRow("euc-jp in cpio")
        << QByteArray("odc") << QByteArray("EUC-JP") << kanaNames << QByteArray("EUC-JP");
    QTest::newRow("euc-kr in tar")
        << QByteArray("ustar") << QByteArray("EUC-KR") << koreanNames << QByteArray("EUC-KR");
    QTest::newRow("utf-8 in 7z") << QByteArray("7zip") << QByteArray("UTF-8") << kanaNames
                                 << QByteArray("UTF-8");
    QTest::newRow("short windows-1251 names, not detected")
        << QByteArray("ustar") << QByteArray("windows-1251") << shortRussianNames << QByteArray();
}

void TestLoadArchive::legacyNames()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, codec);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, charset);

    Entries entries;
    QStringList decoded;
    for (const QString &name : names) {
        const QByteArray raw = QTextCodec::codecForName(codec)->fromUnicode(name);
        entries.append({raw, false});
        // "Фото.jpg" starts with the windows-1251 bytes d4 ee f2 ee; without a detected charset
        // they are expected as "Ôîòî.jpg".
        decoded.append(charset.isEmpty() ? undetected(raw) : name);
    }
    const QString path = m_dir->filePath("archive");
    QVERIFY(writeTestArchive(path, format, entries));

    const Listing listing = list(path);
    QCOMPARE(listing.result, 0);
    QCOMPARE(listing.charset, charset);
    // Only the file names are stored, so the folder lines on both sides come from the paths.
    QCOMPARE(listing.lines, encodedNamesLines(decoded));
}

void TestLoadArchive::undetectedNames_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("codePage");

    QTest::newRow("windows-1251 zip, Russian")
        << QByteArray("zip") << QByteArray("windows-1251") << QByteArray("ru_RU.UTF-8")
        << QByteArray("windows-1251");
    QTest::newRow("windows-1251 zip, English")
        << QByteArray("zip") << QByteArray("windows-1251") << QByteArray("en_US.UTF-8")
        << QByteArray("windows-1252");
    // The language decides, not the real encoding: "Привет" in KOI8-R is f0 d2 c9 d7 c5 d4 and is
    // expected as "рТЙЧЕФ" in windows-1251. The text is wrong, but the names stay apart.
    QTest::newRow("koi8-r cpio, Russian")
        << QByteArray("newc") << QByteArray("KOI8-R") << QByteArray("ru_RU.UTF-8")
        << QByteArray("windows-1251");
    QTest::newRow("koi8-r cpio, English")
        << QByteArray("newc") << QByteArray("KOI8-R") << QByteArray("en_US.UTF-8")
        << QByteArray("windows-1252");
}

void TestLoadArchive::undetectedNames()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, codePage);

    Entries entries;
    QStringList decoded;
    for (const QString &name : sameLengthRussianNames) {
        const QByteArray raw = QTextCodec::codecForName(codec)->fromUnicode(name);
        entries.append({raw, false});
        // The code page depends on the row's language here, so undetected(), which is fixed to
        // windows-1252, would not do.
        decoded.append(QTextCodec::codecForName(codePage)->toUnicode(raw));
    }
    const QString path = m_dir->filePath("archive");
    QVERIFY(writeTestArchive(path, format, entries));

    // LANGUAGE takes precedence over LANG for the choice of language, so the English default has
    // to go before the row's locale can work.
    qunsetenv("LANGUAGE");
    qputenv("LANG", locale);
    const Listing listing = list(path);
    // Restored before the first QCOMPARE: a failing check returns from the function, and later
    // tests would then list under this row's language.
    qunsetenv("LANG");
    qputenv("LANGUAGE", "en_US");

    QCOMPARE(listing.result, 0);
    QCOMPARE(listing.charset, QByteArray());
    QCOMPARE(listing.lines, encodedNamesLines(decoded));
    // Every name, and the one folder.
    QCOMPARE(listing.lines.size(), sameLengthRussianNames.size() + 1);
}

void TestLoadArchive::decodeEntryName_data()
{
    QTest::addColumn<QByteArray>("multibyte");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("name");

    const QByteArray cp1251("\xc4\xee\xea\xf3\xec\xe5\xed\xf2/\xf4\xe0\xe9\xeb");
    QTest::newRow("codec") << cp1251 << QByteArray("WINDOWS-1251")
                           << QStringLiteral(u"Документ/файл");
    // A charset name without a codec must behave like no charset, and not yield an empty name.
    QTest::newRow("unknown charset")
        << cp1251 << QByteArray("X-NO-SUCH-CHARSET") << undetected(cp1251);
    QTest::newRow("no charset") << cp1251 << QByteArray() << undetected(cp1251);
    QTest::newRow("no charset, UTF-8")
        << QByteArray("\xd0\x94\xd0\xbe\xd0\xba/f") << QByteArray() << QStringLiteral(u"Док/f");
    // 表 is 95 5c, and 5c alone is the backslash. Splitting the raw bytes first would cut the
    // character in two and invent a folder.
    QTest::newRow("trail byte 0x5C decoded before splitting")
        << QByteArray("\x95\x5c/\x8e\x9a.txt") << QByteArray("SHIFT_JIS")
        << QStringLiteral(u"表/字.txt");
    // A charset with a codec is used even for a byte outside it. The expected text comes from Qt's
    // own codec, so the code page must not step in.
    QTest::newRow("ascii codec, high byte")
        << QByteArray("caf\xe9") << QByteArray("ASCII")
        << QTextCodec::codecForName("ASCII")->toUnicode("caf\xe9");
    QTest::newRow("mixed separators")
        << QByteArray("dir/sub\\file") << QByteArray("ASCII") << "dir/sub/file";
    QTest::newRow("leading, doubled, trailing")
        << QByteArray("/abs//p/") << QByteArray() << "abs/p";
    // Two backslashes hold separators and nothing else, so no name is left.
    QTest::newRow("backslashes only") << QByteArray("\\\\") << QByteArray() << QString();
    QTest::newRow("dots stay") << QByteArray(".\\..//x") << QByteArray() << "./../x";
}

void TestLoadArchive::decodeEntryName()
{
    QFETCH(QByteArray, multibyte);
    QFETCH(QByteArray, charset);
    QFETCH(QString, name);

    // The deleter frees the entry even when a failing QCOMPARE leaves the function early.
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                              archive_entry_free);
    archive_entry_copy_pathname(entry.get(), multibyte.constData());
    // The leading :: is needed because the test method of the same name hides the function. The
    // expected names are written with "/" and converted to the platform's separator.
    QCOMPARE(::decodeEntryName(entry.get(), charset), QDir::toNativeSeparators(name));
}

void TestLoadArchive::wideNameWhenMultibyteIsMissing()
{
    // Under the C locale a name outside ASCII has no multibyte form.
    const QByteArray previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                              archive_entry_free);
    // Only the wide form is set, so a multibyte form would have to be converted from it in the
    // current locale.
    archive_entry_copy_pathname_w(entry.get(), L"Документ\\файл.txt");
    const bool multibyteMissing = archive_entry_pathname(entry.get()) == nullptr;
    // Must run before the locale is restored, as the multibyte form might otherwise exist. The
    // wide text is already Unicode, yet its backslash still has to separate folders.
    const QString name = ::decodeEntryName(entry.get(), QByteArray("UTF-8"));
    // Comes before the checks, so that a failing one cannot leave the process in the C locale.
    std::setlocale(LC_CTYPE, previous.constData());

    QVERIFY(multibyteMissing);
    QCOMPARE(name, QDir::toNativeSeparators(QStringLiteral(u"Документ/файл.txt")));
}

void TestLoadArchive::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("rar5, headers encrypted")
        << "rar5_encrypted_filenames.rar" << 2 << QByteArray() << QStringList();
    // Unlike the RAR5 and 7z rows, encrypted headers in a RAR4 file are expected as the general
    // failure 3, not as 2.
    QTest::newRow("rar4, headers encrypted")
        << "rar4_encrypted_filenames.rar" << 3 << QByteArray() << QStringList();
    QTest::newRow("7z, headers encrypted")
        << "7zip_encryption_header.7z" << 2 << QByteArray() << QStringList();
    QTest::newRow("rar5, data encrypted")
        << "rar5_encrypted.rar" << 0 << QByteArray("ASCII")
        << QStringList{"f a.txt", "f b.txt", "f c.txt", "f d.txt"};
    QTest::newRow("7z, data encrypted")
        << "7zip_encryption.7z" << 0 << QByteArray("ASCII") << QStringList{"f bar.txt"};
    QTest::newRow("zip, traditional encryption")
        << "zip_traditional_encryption_data.zip" << 0 << QByteArray("ASCII")
        << QStringList{"f bar.txt", "f foo.txt"};
    QTest::newRow("zip, AES") << "zip_winzip_aes128.zip" << 0 << QByteArray("ASCII")
                              << QStringList{"f README"};
    // Shared by the zip rows and the cab row: the same names stored as UTF-8 or as Shift_JIS must
    // give the same tree.
    const QStringList japaneseLines
        = {QStringLiteral(u"d 表だよ"), QStringLiteral(u"f 表だよ/一覧表.txt"),
           QStringLiteral(u"f 表だよ/漢字.txt")};
    QTest::newRow("zip, utf-8 flag")
        << "zip_filename_utf8_jp.zip" << 0 << QByteArray("UTF-8") << japaneseLines;
    QTest::newRow("zip, shift_jis")
        << "zip_filename_cp932.zip" << 0 << QByteArray("SHIFT_JIS") << japaneseLines;
    QTest::newRow("cab, shift_jis")
        << "cab_filename_cp932.cab" << 0 << QByteArray("SHIFT_JIS") << japaneseLines;
    // The lha reader converts the names itself; three characters are too few to detect.
    QTest::newRow("lha, shift_jis")
        << "lha_filename_cp932.lzh" << 0 << QByteArray()
        << QStringList{QStringLiteral(u"f 漢字.txt"), QStringLiteral(u"f 表.txt")};
    // Too few letters to detect: every name is still there, read as UTF-8 where it is valid
    // UTF-8, else in the code page of the English default.
    const auto undetectedLines = [](const QStringList &names) {
        QStringList lines;
        for (const QString &name : names)
            lines << "f " + name;
        // Sorted after decoding, so a row may give its names in any order. The lambda suits
        // top-level files only, as it adds no folder lines.
        lines.sort();
        return lines;
    };
    QTest::newRow("cpio, cp866") << "cpio_filename_cp866.cpio" << 0 << QByteArray()
                                 << undetectedLines({undetected("\x8f\x90\x88\x82\x85\x92"),
                                                     undetected("\xaf\xe0\xa8\xa2\xa5\xe2")});
    QTest::newRow("cpio, koi8-r") << "cpio_filename_koi8r.cpio" << 0 << QByteArray()
                                  << undetectedLines({undetected("\xf0\xf2\xe9\xf7\xe5\xf4"),
                                                      undetected("\xd0\xd2\xc9\xd7\xc5\xd4")});
    // The first name starts with b4, which cannot begin a UTF-8 character, so it is read in the
    // code page. The other, c9 bd in EUC-JP, happens to be valid UTF-8 for U+027D and is kept as
    // that, so one archive shows both readings.
    QTest::newRow("cpio, euc-jp") << "cpio_filename_eucjp.cpio" << 0 << QByteArray()
                                  << undetectedLines({undetected("\xb4\xc1\xbb\xfa.txt"),
                                                      QStringLiteral(u"\u027d.txt")});
}

void TestLoadArchive::fixtures()
{
    QFETCH(QString, file);
    QFETCH(int, result);
    QFETCH(QByteArray, charset);
    QFETCH(QStringList, lines);

    const QString path = fixturePath(file);
    // Without the fixture the row is skipped, not failed, and the message shows the folder that
    // was searched.
    if (path.isEmpty())
        QSKIP(qPrintable("fixture " + file + " not found in $ARCPANE_FIXTURES ("
                         + qEnvironmentVariable("ARCPANE_FIXTURES") + ")"));
    const Listing listing = list(path);
    QCOMPARE(listing.result, result);
    QCOMPARE(listing.charset, charset);
    QCOMPARE(listing.lines, lines);
}

QTEST_GUILESS_MAIN(TestLoadArchive)
#include "tst_loadarchive.moc"
