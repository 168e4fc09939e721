#include "winhandle.h"
#include "winmutex.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char mutexName[] = "Global\\TestMutex_{77A0}";

} // namespace

class TestWinMutex : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void heldAndReleasedAcrossProcesses();
    void secondCreateInProcessFails();
    void unsafeLockFileRefused_data();
    void unsafeLockFileRefused();

private:
    QTemporaryDir lockDir;
};

void TestWinMutex::init()
{
    QVERIFY(lockDir.isValid());
    qputenv("ARCPANE_LOCK_DIR", QFile::encodeName(lockDir.path()));
    QFile::remove(platform::mutexLockPath(QString::fromLatin1(mutexName)));
}

void TestWinMutex::heldAndReleasedAcrossProcesses()
{
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t holder = ::fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
        const char held = CreateMutexA(nullptr, FALSE, mutexName) ? 1 : 0;
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    QCOMPARE(::read(ready[0], &held, 1), ssize_t(1));
    ::close(ready[0]);
    QCOMPARE(held, char(1));

    QCOMPARE(CreateMutexA(nullptr, FALSE, mutexName), HANDLE(0));
    QCOMPARE(GetLastError(), ERROR_ALREADY_EXISTS);

    // The lock goes with its holder, however it ends.
    QVERIFY(::kill(holder, SIGKILL) == 0);
    int status = 0;
    QCOMPARE(::waitpid(holder, &status, 0), holder);
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, mutexName);
    QVERIFY(mutex);
    QVERIFY(CloseHandle(mutex));
}

void TestWinMutex::secondCreateInProcessFails()
{
    const HANDLE first = CreateMutexA(nullptr, FALSE, mutexName);
    QVERIFY(first);
    QCOMPARE(CreateMutexA(nullptr, FALSE, mutexName), HANDLE(0));
    QCOMPARE(GetLastError(), ERROR_ALREADY_EXISTS);
    QVERIFY(CloseHandle(first));
    const HANDLE again = CreateMutexA(nullptr, FALSE, mutexName);
    QVERIFY(again);
    QVERIFY(CloseHandle(again));
}

void TestWinMutex::unsafeLockFileRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << "link";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("directory") << "directory";
}

void TestWinMutex::unsafeLockFileRefused()
{
    QFETCH(QString, kind);
    const QByteArray path
        = QFile::encodeName(platform::mutexLockPath(QString::fromLatin1(mutexName)));
    const QByteArray target = QFile::encodeName(lockDir.filePath(QStringLiteral("target")));
    if (kind == QLatin1String("link"))
        QVERIFY(::symlink(target.constData(), path.constData()) == 0);
    else if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(path.constData(), 0600) == 0);
    else
        QVERIFY(::mkdir(path.constData(), 0700) == 0);
    QCOMPARE(CreateMutexA(nullptr, FALSE, mutexName), HANDLE(0));
    QVERIFY(GetLastError() != ERROR_ALREADY_EXISTS);
    QVERIFY(!QFile::exists(QFile::decodeName(target)));
    if (kind == QLatin1String("directory"))
        ::rmdir(path.constData());
}

QTEST_GUILESS_MAIN(TestWinMutex)
#include "tst_winmutex.moc"
