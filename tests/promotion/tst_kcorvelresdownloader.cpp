#include "accounttestsupport.h"
#include "kcorvelresdownloader.h"
#include "khttptestserver.h"
#include "vrx/dirs.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QtTest>

using Reply = KHttpTestServer::Reply;
using Files = QMap<QString, QString>;

Q_DECLARE_METATYPE(KHttpTestServer::Reply)

namespace {

// The callbacks of a downloader, in order.
struct Batches
{
    QList<Files> calls;

    KCorvelResDownloader::Callback callback()
    {
        return [this](const Files &files) {
            calls.append(files);
        };
    }
};

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs one batch: its callback must not run before download returns and must run once,
// from the event loop; the map it got, or {"no callback": ""}.
Files runBatch(const QStringList &urls, const QString &dir)
{
    Batches batches;
    KCorvelResDownloader downloader;
    downloader.download(urls, dir, batches.callback());
    const bool early = !batches.calls.isEmpty();
    const bool called = QTest::qWaitFor([&] { return !batches.calls.isEmpty(); }, 20000);
    QCoreApplication::processEvents();
    if (early || !called || batches.calls.size() != 1)
        return Files{{"no callback", ""}};
    return batches.calls.first();
}

bool isPicture(const QString &path)
{
    return !QImageReader(path).read().isNull();
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffff;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// The PNG with the size in its header changed to width x height.
QByteArray withHeaderSize(QByteArray png, quint32 width, quint32 height)
{
    const int header = 12; // signature, chunk length
    for (int i = 0; i < 4; ++i) {
        png[header + 4 + i] = char(width >> (24 - 8 * i));
        png[header + 8 + i] = char(height >> (24 - 8 * i));
    }
    const quint32 crc = crc32(png.mid(header, 17));
    for (int i = 0; i < 4; ++i)
        png[header + 17 + i] = char(crc >> (24 - 8 * i));
    return png;
}

} // namespace

class TestKCorvelResDownloader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pictureNames_data();
    void pictureNames();
    void presentFilesNotFetched();
    void brokenPresentFileFetched_data();
    void brokenPresentFileFetched();
    void oneOfThreeFails();
    void blacklistedFolder();
    void emptyList();
    void signalWithoutCallback();
    void overlappingBatch();
    void secondBatchBeforeStart();
    void callbackStartsNextBatch();
    void truncatedAnswer();
    void notAPicture_data();
    void notAPicture();

private:
    KHttpTestServer m_server;
    QString m_dir;
    const QByteArray m_png = accounttest::pictureBytes(QSize(8, 4), Qt::red);
    const QByteArray m_svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\">"
                             "<rect width=\"8\" height=\"4\" fill=\"#0000ff\"/></svg>";
};

void TestKCorvelResDownloader::initTestCase()
{
    QVERIFY(m_server.start());
    for (const char *name : {"/m/pic.png", "/m/PIC.PNG", "/m/pic.png?x=1", "/m/pic.jpg", "/m/a.png",
                             "/m/b.png", "/m/c.png"})
        m_server.setReply(name, KHttpTestServer::ok(m_png));
    m_server.setReply("/m/pic.svg", KHttpTestServer::ok(m_svg));
    m_server.setReply("/", KHttpTestServer::ok(m_png));
}

void TestKCorvelResDownloader::init()
{
    m_dir = vrx::dirs::halvaneHome() + "/pictures/" + QTest::currentTestFunction() + "/"
        + QTest::currentDataTag();
    QDir(m_dir).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir));
}

void TestKCorvelResDownloader::pictureNames_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "/m/pic.png"
                         << "pic.png";
    QTest::newRow("upper-case PNG keeps its case") << "/m/PIC.PNG"
                                                   << "PIC.PNG";
    QTest::newRow("svg") << "/m/pic.svg"
                         << "pic.svg";
    QTest::newRow("query after the ending") << "/m/pic.png?x=1" << QString();
    QTest::newRow("jpg") << "/m/pic.jpg" << QString();
    QTest::newRow("no name") << "/" << QString();
    QTest::newRow("drive or stream in the name") << "/m/c:pic.png" << QString();
}

// Accepted names are fetched and keep their case; the others are skipped without a request.
void TestKCorvelResDownloader::pictureNames()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    const int before = m_server.requestCount(target);
    const QString url = m_server.url(target);
    const Files files = runBatch({url}, m_dir);
    if (name.isEmpty()) {
        QCOMPARE(files, Files());
        QCOMPARE(m_server.requestCount(target), before);
        QCOMPARE(filesIn(m_dir), QStringList());
    } else {
        const QString path = m_dir + QDir::separator() + name;
        QCOMPARE(files, (Files{{url, path}}));
        QCOMPARE(m_server.requestCount(target), before + 1);
        QCOMPARE(filesIn(m_dir), QStringList{name});
        QVERIFY(isPicture(path));
    }
}

void TestKCorvelResDownloader::presentFilesNotFetched()
{
    const QStringList urls{m_server.url("/m/a.png"), m_server.url("/m/b.png")};
    QVERIFY(accounttest::writePicture(m_dir + "/a.png", QSize(2, 2), Qt::green));
    QVERIFY(accounttest::writePicture(m_dir + "/b.png", QSize(3, 3), Qt::green));
    const int before = m_server.requests().size();
    QCOMPARE(runBatch(urls, m_dir),
             (Files{{urls[0], m_dir + "/a.png"}, {urls[1], m_dir + "/b.png"}}));
    QCOMPARE(m_server.requests().size(), before);
}

void TestKCorvelResDownloader::brokenPresentFileFetched_data()
{
    QTest::addColumn<QByteArray>("present");
    QTest::newRow("not a picture") << QByteArray("<html>error</html>");
    QTest::newRow("cut-off picture") << m_png.left(m_png.size() / 2);
    QTest::newRow("empty") << QByteArray();
}

// A file that does not load as a picture counts as absent and is replaced.
void TestKCorvelResDownloader::brokenPresentFileFetched()
{
    QFETCH(QByteArray, present);
    QFile file(m_dir + "/a.png");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(present), qint64(present.size()));
    file.close();
    const int before = m_server.requestCount("/m/a.png");
    QCOMPARE(runBatch({m_server.url("/m/a.png")}, m_dir).keys(),
             QStringList{m_server.url("/m/a.png")});
    QCOMPARE(m_server.requestCount("/m/a.png"), before + 1);
    QVERIFY(isPicture(m_dir + "/a.png"));
}

void TestKCorvelResDownloader::oneOfThreeFails()
{
    const QStringList urls{m_server.url("/m/a.png"), m_server.url("/m/missing.png"),
                           m_server.url("/m/c.png")};
    QCOMPARE(runBatch(urls, m_dir),
             (Files{{urls[0], m_dir + "/a.png"}, {urls[2], m_dir + "/c.png"}}));
    QCOMPARE(m_server.requestCount("/m/missing.png"), 1);
    QCOMPARE(filesIn(m_dir), (QStringList{"a.png", "c.png"}));
}

void TestKCorvelResDownloader::blacklistedFolder()
{
    QTemporaryDir outside;
    const int before = m_server.requests().size();
    Batches batches;
    KCorvelResDownloader downloader;
    downloader.download({m_server.url("/m/a.png")}, outside.path(), batches.callback());
    QCOMPARE(batches.calls, QList<Files>{Files()});
    QTest::qWait(50);
    QCOMPARE(batches.calls.size(), 1);
    QCOMPARE(m_server.requests().size(), before);
    QCOMPARE(filesIn(outside.path()), QStringList());
}

void TestKCorvelResDownloader::emptyList()
{
    QCOMPARE(runBatch({}, m_dir), Files());
}

void TestKCorvelResDownloader::signalWithoutCallback()
{
    KCorvelResDownloader downloader;
    QSignalSpy finished(&downloader, &KCorvelResDownloader::onDownloadResFinished);
    const QString url = m_server.url("/m/b.png");
    downloader.download({url}, m_dir, nullptr);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<Files>(), (Files{{url, m_dir + "/b.png"}}));
}

// The outcome of a task of an earlier batch counts for neither batch.
void TestKCorvelResDownloader::overlappingBatch()
{
    Reply held = KHttpTestServer::ok(m_png);
    held.hold = true;
    m_server.setReply("/m/slow.png", held);
    const QString slow = m_server.url("/m/slow.png");
    const QString fast = m_server.url("/m/a.png");
    Batches first;
    Batches second;
    KCorvelResDownloader downloader;
    downloader.download({slow}, m_dir, first.callback());
    QTRY_COMPARE(m_server.heldCount(), 1);
    downloader.download({fast}, m_dir, second.callback());
    QTRY_COMPARE(second.calls.size(), 1);
    QCOMPARE(second.calls.first(), (Files{{fast, m_dir + "/a.png"}}));
    m_server.release();
    QTest::qWait(100);
    QCOMPARE(first.calls.size(), 0);
    QCOMPARE(second.calls.size(), 1);
    QCOMPARE(filesIn(m_dir), QStringList{"a.png"});
}

// Two batches begun in one turn of the event loop start one task per file.
void TestKCorvelResDownloader::secondBatchBeforeStart()
{
    const QString url = m_server.url("/m/b.png");
    const int before = m_server.requestCount("/m/b.png");
    Batches first;
    Batches second;
    KCorvelResDownloader downloader;
    downloader.download({url}, m_dir, first.callback());
    downloader.download({url, url}, m_dir, second.callback());
    QTRY_COMPARE(second.calls.size(), 1);
    QTest::qWait(50);
    QCOMPARE(first.calls.size(), 0);
    QCOMPARE(second.calls, (QList<Files>{{{url, m_dir + "/b.png"}}}));
    QCOMPARE(m_server.requestCount("/m/b.png"), before + 1);
}

void TestKCorvelResDownloader::callbackStartsNextBatch()
{
    const QString a = m_server.url("/m/a.png");
    const QString c = m_server.url("/m/c.png");
    KCorvelResDownloader downloader;
    QList<Files> calls;
    const QString dir = m_dir;
    downloader.download({a}, m_dir, [&, dir](const Files &files) {
        calls.append(files);
        downloader.download({c}, dir, [&](const Files &next) { calls.append(next); });
        calls.append(files); // what this call was given stays as it was
    });
    QTRY_COMPARE(calls.size(), 3);
    QCOMPARE(calls.at(0), (Files{{a, m_dir + "/a.png"}}));
    QCOMPARE(calls.at(1), calls.at(0));
    QCOMPARE(calls.at(2), (Files{{c, m_dir + "/c.png"}}));
}

// A partly sent picture never stands under its name, and a later batch fetches it whole.
void TestKCorvelResDownloader::truncatedAnswer()
{
    Reply truncated = KHttpTestServer::ok(m_png);
    truncated.truncateAt = m_png.size() / 2;
    m_server.setReply("/m/cut.png", truncated);
    const QString url = m_server.url("/m/cut.png");
    Batches batches;
    KCorvelResDownloader downloader;
    downloader.download({url}, m_dir, batches.callback());
    QTRY_COMPARE(batches.calls.size(), 1);
    QCOMPARE(batches.calls.first(), Files());
    QCOMPARE(filesIn(m_dir), QStringList());

    m_server.setReply("/m/cut.png", KHttpTestServer::ok(m_png));
    downloader.download({url}, m_dir, batches.callback());
    QTRY_COMPARE(batches.calls.size(), 2);
    QCOMPARE(batches.calls.at(1), (Files{{url, m_dir + "/cut.png"}}));
    QVERIFY(isPicture(m_dir + "/cut.png"));
}

void TestKCorvelResDownloader::notAPicture_data()
{
    QTest::addColumn<Reply>("reply");
    Reply noContent;
    noContent.status = 204;
    QTest::newRow("204 without a body") << noContent;
    QTest::newRow("HTML page") << KHttpTestServer::ok("<html><body>Sorry</body></html>");
    Reply shortLength = KHttpTestServer::ok(m_png);
    shortLength.contentLength = m_png.size() / 2;
    QTest::newRow("length short of the body") << shortLength;
    Reply cut = KHttpTestServer::ok(m_png);
    cut.closeDelimited = true;
    cut.truncateAt = m_png.size() / 2;
    QTest::newRow("body to the close, cut") << cut;
    Reply deflated = KHttpTestServer::ok(qCompress(m_png).mid(4));
    deflated.headers.append({QByteArray("Content-Encoding"), QByteArray("deflate")});
    QTest::newRow("compressed picture") << deflated;
    QTest::newRow("50000 x 50000 picture")
        << KHttpTestServer::ok(withHeaderSize(m_png, 50000, 50000));
}

// Only a usable picture is put in place; anything else is the task's error and leaves no file.
void TestKCorvelResDownloader::notAPicture()
{
    QFETCH(Reply, reply);
    m_server.setReply("/m/odd.png", reply);
    QCOMPARE(runBatch({m_server.url("/m/odd.png")}, m_dir), Files());
    QCOMPARE(filesIn(m_dir), QStringList());
}

int main(int argc, char **argv)
{
    return accounttest::runInSuite<TestKCorvelResDownloader>(argc, argv);
}
#include "tst_kcorvelresdownloader.moc"
