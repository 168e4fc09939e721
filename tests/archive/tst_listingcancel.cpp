// Cancelling a listing through the pane's flag, also from another thread.

#include <QtTest>

#include <csignal>
#include <future>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "karchivetree.h"
#include "loadarchive.h"
#include "testarchives.h"

namespace {

// Serves an archive from two copies, one per pass, each under a write lease: opening a leased
// file waits until the lease holder lets it go, and tells the holder. The archive path is a
// symbolic link that is moved to the second copy as soon as the first pass opens the first
// one, so the holder knows which pass reads. Sets the flag, as the pane does, once the chosen
// pass is opening its copy and before that pass can read any header.
class LeasedArchive
{
public:
    LeasedArchive(const QString &dir, const QByteArray &bytes)
        : m_link(dir + "/archive.tar"), m_copies{dir + "/pass1", dir + "/pass2"}
    {
        for (const QString &copy : m_copies) {
            QFile file(copy);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        QFile::link(m_copies[0], m_link);
    }

    QString path() const
    {
        return m_link;
    }

    // False when the leases cannot be taken.
    bool serve(int cancelInPass, bool *flag)
    {
        std::promise<bool> leased;
        std::future<bool> ready = leased.get_future();
        m_holder = std::thread([this, cancelInPass, flag, leased = std::move(leased)]() mutable {
            sigset_t breaks;
            sigemptyset(&breaks);
            sigaddset(&breaks, leaseBreakSignal());
            pthread_sigmask(SIG_BLOCK, &breaks, nullptr);
            int fds[2];
            bool ok = true;
            for (int pass = 0; pass < 2; ++pass)
                ok = takeLease(m_copies[pass], &fds[pass]) && ok;
            leased.set_value(ok);
            if (!ok)
                return;
            siginfo_t info{};
            sigwaitinfo(&breaks, &info);
            QFile::link(m_copies[1], m_link + ".new");
            rename(QFile::encodeName(m_link + ".new").constData(),
                   QFile::encodeName(m_link).constData());
            if (cancelInPass == 2) {
                release(fds[0], nullptr);
                sigwaitinfo(&breaks, &info);
            } else {
                release(fds[0], flag);
            }
            release(fds[1], cancelInPass == 2 ? flag : nullptr);
        });
        return ready.get();
    }

    void finish()
    {
        m_holder.join();
    }

private:
    static int leaseBreakSignal()
    {
        return SIGRTMIN;
    }

    // A write lease whose breaks are signalled to the calling thread.
    static bool takeLease(const QString &path, int *fd)
    {
        *fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        f_owner_ex owner{F_OWNER_TID, pid_t(gettid())};
        return *fd >= 0 && fcntl(*fd, F_SETOWN_EX, &owner) == 0
            && fcntl(*fd, F_SETSIG, leaseBreakSignal()) == 0
            && fcntl(*fd, F_SETLEASE, F_WRLCK) == 0;
    }

    // Sets the flag, if any, then lets the waiting open go.
    static void release(int fd, bool *flag)
    {
        if (flag)
            (void)__atomic_exchange_n(flag, true, __ATOMIC_ACQ_REL);
        fcntl(fd, F_SETLEASE, F_UNLCK);
        close(fd);
    }

    const QString m_link;
    const QString m_copies[2];
    std::thread m_holder;
};

} // namespace

class TestListingCancel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flagBeforeTheCall_data();
    void flagBeforeTheCall();
    void flagFromAnotherThread_data();
    void flagFromAnotherThread();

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

    QTemporaryDir dir;
    LeasedArchive archive(dir.path(), m_tar);
    KArchiveTree tree(archive.path());
    bool flag = false;
    QByteArray detected;
    QVERIFY(archive.serve(pass, &flag));
    const int result = loadArchive(archive.path(), &tree, &flag, &detected);
    archive.finish();

    QCOMPARE(result, 1);
    QCOMPARE(detected, charset);
    QVERIFY(tree.root->children.isEmpty());
}

QTEST_GUILESS_MAIN(TestListingCancel)
#include "tst_listingcancel.moc"
