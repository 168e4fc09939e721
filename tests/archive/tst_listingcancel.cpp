// Cancelling a listing through the pane's flag, also from another thread, between headers and
// inside libarchive's reading of one header.

#include <QtTest>

#include <condition_variable>
#include <future>
#include <mutex>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "karchivetree.h"
#include "kfilelease.h"
#include "loadarchive.h"
#include "testarchives.h"

namespace {

// Holds the reading of one file: the first read that starts inside a range of offsets waits
// until the test lets it go, and the reads of the file after that are counted. Every read of the
// process passes here (see read() below), the listing's and libarchive's alike.
class ReadGate
{
public:
    void arm(const QString &path, off_t from, off_t to)
    {
        struct stat status = {};
        ::stat(QFile::encodeName(path).constData(), &status);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_inode = status.st_ino;
        m_from = from;
        m_to = to;
        m_state = Armed;
        m_readsAfter = 0;
        __atomic_store_n(&m_armed, true, __ATOMIC_RELEASE);
    }

    void disarm()
    {
        release();
        __atomic_store_n(&m_armed, false, __ATOMIC_RELEASE);
    }

    // Waits until a read is held; false when the reading ended without reaching the offset.
    bool waitUntilHeld(const std::future<int> &listing)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_state == Armed) {
            if (listing.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                return false;
            m_changed.wait_for(lock, std::chrono::milliseconds(10));
        }
        return m_state == Held;
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != Armed)
            m_state = Released;
        m_changed.notify_all();
    }

    int readsAfter() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_readsAfter;
    }

    void beforeRead(int fd)
    {
        if (!__atomic_load_n(&m_armed, __ATOMIC_ACQUIRE))
            return;
        struct stat status = {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
            return;
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (status.st_ino != m_inode)
            return;
        if (m_state == Released) {
            ++m_readsAfter;
        } else if (m_state == Armed && at >= m_from && at < m_to) {
            m_state = Held;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_state == Released; });
        }
    }

private:
    enum State { Armed, Held, Released };

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    ino_t m_inode = 0;
    off_t m_from = 0;
    off_t m_to = 0;
    State m_state = Released;
    int m_readsAfter = 0;
};

ReadGate readGate;

// The second half of a zip's central directory, from its end record (no comment).
QPair<qint64, qint64> centralDirectoryEnd(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - 22))
        return {};
    const QByteArray end = file.read(22);
    const auto field = [&end](int at) {
        return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(end.constData() + at));
    };
    if (!end.startsWith("PK\x05\x06"))
        return {};
    return {qint64(field(16)) + field(12) / 2, qint64(field(16)) + field(12)};
}

} // namespace

extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    static const auto next
        = reinterpret_cast<ssize_t (*)(int, void *, size_t)>(dlsym(RTLD_NEXT, "read"));
    readGate.beforeRead(fd);
    return next(fd, buffer, count);
}

class TestListingCancel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flagBeforeTheCall_data();
    void flagBeforeTheCall();
    void flagFromAnotherThread_data();
    void flagFromAnotherThread();
    void flagInsideOneHeader_data();
    void flagInsideOneHeader();

private:
    QByteArray m_tar;
    QTemporaryDir m_dir;
};

void TestListingCancel::initTestCase()
{
    QVector<TestEntry> entries;
    for (int i = 0; i < 300; ++i)
        entries.append(
            {"dir" + QByteArray::number(i % 3) + "/file" + QByteArray::number(i), false});
    const QString path = m_dir.filePath("whole.tar");
    QVERIFY(writeTestArchive(path, "ustar", entries));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_tar = file.readAll();
}

void TestListingCancel::flagBeforeTheCall_data()
{
    QTest::addColumn<bool>("hasFlag");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("topNodes");

    QTest::newRow("no flag") << false << false << 0 << 3;
    QTest::newRow("flag clear") << true << false << 0 << 3;
    QTest::newRow("flag set") << true << true << 1 << 0;
}

void TestListingCancel::flagBeforeTheCall()
{
    QFETCH(bool, hasFlag);
    QFETCH(bool, flag);
    QFETCH(int, result);
    QFETCH(int, topNodes);

    const QString path = m_dir.filePath("whole.tar");
    KArchiveTree tree(path);
    QCOMPARE(loadArchive(path, &tree, hasFlag ? &flag : nullptr), result);
    QCOMPARE(tree.root->children.size(), topNodes);
}

void TestListingCancel::flagFromAnotherThread_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("charset");

    // The charset is only handed out once the detector has run after the first pass.
    QTest::newRow("first pass") << 1 << QByteArray();
    QTest::newRow("second pass") << 2 << QByteArray("ASCII");
}

void TestListingCancel::flagFromAnotherThread()
{
    QFETCH(int, pass);
    QFETCH(QByteArray, charset);

    // The archive is a link to one copy per pass, each under a lease; the link moves to the
    // second copy once the first pass opens the first one. The flag is set, as the pane does,
    // while the chosen pass waits for its copy, before it can read any header.
    QTemporaryDir dir;
    const QString copies[] = {dir.filePath("pass1"), dir.filePath("pass2")};
    for (const QString &copy : copies) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(m_tar);
    }
    const QString link = dir.filePath("archive.tar");
    QVERIFY(QFile::link(copies[0], link));
    KFileLease first(copies[0]);
    KFileLease second(copies[1]);
    QVERIFY(first.isHeld() && second.isHeld());

    KArchiveTree tree(link);
    bool flag = false;
    QByteArray detected;
    std::future<int> listing = std::async(
        std::launch::async, [&] { return loadArchive(link, &tree, &flag, &detected); });
    first.waitForOpen();
    QVERIFY(QFile::link(copies[1], link + ".new"));
    QVERIFY(
        ::rename(QFile::encodeName(link + ".new").constData(), QFile::encodeName(link).constData())
        == 0);
    if (pass == 2) {
        first.release();
        second.waitForOpen();
    }
    (void)__atomic_exchange_n(&flag, true, __ATOMIC_ACQ_REL);
    if (pass == 1)
        first.release();
    second.release();

    QCOMPARE(listing.get(), 1);
    QCOMPARE(detected, charset);
    QVERIFY(tree.root->children.isEmpty());
}

void TestListingCancel::flagInsideOneHeader_data()
{
    QTest::addColumn<QString>("path");
    // Where the read is held: a read that starts there cannot be libarchive's look at the end
    // of the file for the zip's end record.
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");

    // The seekable zip reader reads the whole central directory for its first header.
    const QString zip = m_dir.filePath("central.zip");
    QVector<TestEntry> entries;
    for (int i = 0; i < 20000; ++i)
        entries.append(
            {"folder" + QByteArray::number(i / 100) + "/entry" + QByteArray::number(i) + ".txt",
             false});
    QVERIFY(writeTestArchive(zip, "zip", entries));
    const QPair<qint64, qint64> secondHalf = centralDirectoryEnd(zip);
    QTest::newRow("central directory of a zip") << zip << secondHalf.first << secondHalf.second;

    // A partly downloaded zip: after its first local header libarchive scans the zeros for
    // the next one until the end. A file with a hole, where the file system has holes.
    const QString junk = m_dir.filePath("junk.zip");
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04");
    QVERIFY(file.resize(64 << 20));
    file.close();
    QTest::newRow("zeros after a local header") << junk << qint64(16 << 20) << qint64(48 << 20);
}

void TestListingCancel::flagInsideOneHeader()
{
    QFETCH(QString, path);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QVERIFY(from > 0);

    KArchiveTree tree(path);
    bool flag = false;
    readGate.arm(path, off_t(from), off_t(to));
    const auto disarm = qScopeGuard([] { readGate.disarm(); });
    std::future<int> listing
        = std::async(std::launch::async, [&] { return loadArchive(path, &tree, &flag); });
    QVERIFY(readGate.waitUntilHeld(listing));
    // As the pane does, while libarchive waits for a block in the middle of one header.
    (void)__atomic_exchange_n(&flag, true, __ATOMIC_ACQ_REL);
    readGate.release();

    QCOMPARE(listing.get(), 1);
    QCOMPARE(readGate.readsAfter(), 0);
    QVERIFY(tree.root->children.isEmpty());
}

QTEST_GUILESS_MAIN(TestListingCancel)
#include "tst_listingcancel.moc"
