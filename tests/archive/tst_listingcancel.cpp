// Cancelling a listing through the pane's flag, also from another thread.

#include <QtTest>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "karchivetree.h"
#include "loadarchive.h"
#include "testarchives.h"

namespace {

// Serves an archive through named pipes, one per pass: the archive path is a symbolic link
// that is moved to the second pipe as soon as the first pass has opened the first one, so the
// writer knows which pass reads. Sets the flag, as the pane does, once the chosen pass has
// opened its pipe and before that pass can read any header.
class PipedArchive
{
public:
    PipedArchive(const QString &dir, const QByteArray &bytes)
        : m_link(dir + "/archive.tar"),
          m_firstPipe(dir + "/pass1"),
          m_secondPipe(dir + "/pass2"),
          m_bytes(bytes)
    {
        mkfifo(QFile::encodeName(m_firstPipe).constData(), 0600);
        mkfifo(QFile::encodeName(m_secondPipe).constData(), 0600);
        QFile::link(m_firstPipe, m_link);
    }

    QString path() const
    {
        return m_link;
    }

    void serve(int cancelInPass, bool *flag)
    {
        m_writer = std::thread([this, cancelInPass, flag] {
            const int first = open(QFile::encodeName(m_firstPipe).constData(), O_WRONLY);
            QFile::link(m_secondPipe, m_link + ".new");
            rename(QFile::encodeName(m_link + ".new").constData(),
                   QFile::encodeName(m_link).constData());
            writeAll(first, cancelInPass == 1 ? flag : nullptr);
            if (cancelInPass == 2)
                writeAll(open(QFile::encodeName(m_secondPipe).constData(), O_WRONLY), flag);
        });
    }

    // Lets a writer still waiting for the second pass go.
    void finish()
    {
        close(open(QFile::encodeName(m_secondPipe).constData(), O_RDONLY | O_NONBLOCK));
        m_writer.join();
    }

private:
    void writeAll(int fd, bool *flag)
    {
        if (flag)
            (void)__atomic_exchange_n(flag, true, __ATOMIC_ACQ_REL);
        for (qsizetype done = 0; done < m_bytes.size();) {
            const ssize_t n = write(fd, m_bytes.constData() + done, size_t(m_bytes.size() - done));
            if (n <= 0)
                break; // the reader stopped
            done += n;
        }
        close(fd);
    }

    const QString m_link;
    const QString m_firstPipe;
    const QString m_secondPipe;
    const QByteArray m_bytes;
    std::thread m_writer;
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
    // Pipes whose reader stopped early report EPIPE instead of ending the test.
    std::signal(SIGPIPE, SIG_IGN);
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
    PipedArchive archive(dir.path(), m_tar);
    KArchiveTree tree(archive.path());
    bool flag = false;
    QByteArray detected;
    archive.serve(pass, &flag);
    const int result = loadArchive(archive.path(), &tree, &flag, &detected);
    archive.finish();

    QCOMPARE(result, 1);
    QCOMPARE(detected, charset);
    QVERIFY(tree.root->children.isEmpty());
}

QTEST_GUILESS_MAIN(TestListingCancel)
#include "tst_listingcancel.moc"
