#include "widestring.h"
#include "winevent.h"
#include "winhandle.h"
#include "winpipe.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString pipeName = QStringLiteral("\\\\.\\pipe\\TestPipe_{3E1C}");

HANDLE createPipe()
{
    return CreateNamedPipeW(reinterpret_cast<LPCWSTR>(pipeName.utf16()));
}

bool sendMessage(HANDLE client, const QByteArray &message)
{
    DWORD written = 0;
    return WriteFile(client, message.constData(), DWORD(message.size()), &written,
                     INVALID_HANDLE_VALUE)
        && written == DWORD(message.size());
}

// Runs a blocking call on a thread of its own. A successful wait joins the thread, so the
// call's effects are visible to the caller (and to ThreadSanitizer).
class AsideCall
{
public:
    explicit AsideCall(std::function<void()> call)
        : m_thread([this, call = std::move(call)] {
              call();
              m_done.store(true);
          })
    { }
    ~AsideCall()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    bool wait(int milliseconds)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!m_done.load()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(5);
        }
        m_thread.join();
        return true;
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

std::unique_ptr<AsideCall> runAside(std::function<void()> call)
{
    return std::make_unique<AsideCall>(std::move(call));
}

} // namespace

class TestWinPipe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void messageLimit_data();
    void messageLimit();
    void oneMessagePerReadAndReplyKept();
    void stopEventEndsWaits_data();
    void stopEventEndsWaits();
    void silentClientTimesOut();
    void clientThatHangsUp();
    void nameHeldByOneInstance();
    void clientsThatComeTogetherAreAllServed();
    void unsafeRuntimeFolderRefused_data();
    void unsafeRuntimeFolderRefused();
    void peerOfAnotherUserRefused();

private:
    // Connects a client and lets the server side accept it.
    bool connectClient(HANDLE *client);

    std::unique_ptr<QTemporaryDir> runtimeDir;
    HANDLE server = INVALID_HANDLE_VALUE;
};

void TestWinPipe::init()
{
    runtimeDir = std::make_unique<QTemporaryDir>();
    QVERIFY(runtimeDir->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    server = createPipe();
    QVERIFY(server != INVALID_HANDLE_VALUE);
}

void TestWinPipe::cleanup()
{
    if (server != INVALID_HANDLE_VALUE)
        CloseHandle(server);
    server = INVALID_HANDLE_VALUE;
    runtimeDir.reset();
}

bool TestWinPipe::connectClient(HANDLE *client)
{
    // The client is connected once the instance has taken it.
    auto connecting = runAside([client] { *client = platform::connectPipe(pipeName, 5000); });
    return ConnectNamedPipe(server, INVALID_HANDLE_VALUE) && connecting->wait(10000)
        && *client != INVALID_HANDLE_VALUE;
}

void TestWinPipe::messageLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<DWORD>("error");
    QTest::newRow("limit") << 1023 << true << DWORD(0);
    QTest::newRow("one over") << 1024 << false << ERROR_INSUFFICIENT_BUFFER;
    QTest::newRow("empty") << 0 << false << ERROR_BROKEN_PIPE;
}

void TestWinPipe::messageLimit()
{
    QFETCH(int, size);
    QFETCH(bool, delivered);
    QFETCH(DWORD, error);
    HANDLE client;
    QVERIFY(connectClient(&client));
    const QByteArray message(size, 'm');
    QVERIFY(sendMessage(client, message));
    QByteArray buffer(1024, '\0');
    DWORD read = 0;
    const BOOL ok = ReadFile(server, buffer.data(), 1023, &read, INVALID_HANDLE_VALUE, 5000);
    QCOMPARE(bool(ok), delivered);
    if (delivered)
        QCOMPARE(buffer.left(int(read)), message);
    else
        QCOMPARE(GetLastError(), error);
    CloseHandle(client);
}

void TestWinPipe::oneMessagePerReadAndReplyKept()
{
    HANDLE client;
    QVERIFY(connectClient(&client));
    QVERIFY(sendMessage(client, "first"));
    QVERIFY(sendMessage(client, "second"));
    char buffer[64];
    DWORD read = 0;
    QVERIFY(ReadFile(server, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 5000));
    QCOMPARE(QByteArray(buffer, int(read)), QByteArray("first"));
    // The unread second message must not cost the client the reply.
    QVERIFY(sendMessage(server, "reply"));
    QVERIFY(FlushFileBuffers(server));
    QVERIFY(DisconnectNamedPipe(server));
    CloseHandle(server);
    server = INVALID_HANDLE_VALUE;
    QVERIFY(ReadFile(client, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 5000));
    QCOMPARE(QByteArray(buffer, int(read)), QByteArray("reply"));
    QVERIFY(!ReadFile(client, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 5000));
    QCOMPARE(GetLastError(), ERROR_BROKEN_PIPE);
    CloseHandle(client);
}

void TestWinPipe::stopEventEndsWaits_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("waiting for a client") << false;
    QTest::newRow("reading from a silent client") << true;
}

void TestWinPipe::stopEventEndsWaits()
{
    QFETCH(bool, connected);
    HANDLE client = INVALID_HANDLE_VALUE;
    if (connected)
        QVERIFY(connectClient(&client));
    const HANDLE stop = CreateEventW();
    QVERIFY(stop);
    BOOL ok = TRUE;
    DWORD error = 0;
    auto thread = runAside([&] {
        char buffer[16];
        DWORD read = 0;
        ok = connected ? ReadFile(server, buffer, sizeof buffer, &read, stop, INFINITE)
                       : ConnectNamedPipe(server, stop);
        error = GetLastError();
    });
    QVERIFY(SetEvent(stop));
    QVERIFY(thread->wait(10000));
    QVERIFY(!ok);
    QCOMPARE(error, ERROR_OPERATION_ABORTED);
    CloseHandle(stop);
    if (connected)
        CloseHandle(client);
}

void TestWinPipe::silentClientTimesOut()
{
    HANDLE client;
    QVERIFY(connectClient(&client));
    char buffer[16];
    DWORD read = 0;
    QVERIFY(!ReadFile(server, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 50));
    QCOMPARE(GetLastError(), ERROR_TIMEOUT);
    CloseHandle(client);
}

void TestWinPipe::clientThatHangsUp()
{
    HANDLE client;
    QVERIFY(connectClient(&client));
    QVERIFY(sendMessage(client, "request"));
    CloseHandle(client);
    char buffer[16];
    DWORD read = 0;
    QVERIFY(ReadFile(server, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 5000));
    // Without MSG_NOSIGNAL this write would end the process with SIGPIPE.
    DWORD written = 0;
    QVERIFY(!WriteFile(server, "reply", 5, &written, INVALID_HANDLE_VALUE));
    QCOMPARE(GetLastError(), ERROR_BROKEN_PIPE);
    QVERIFY(!ReadFile(server, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 5000));
}

void TestWinPipe::nameHeldByOneInstance()
{
    QCOMPARE(createPipe(), INVALID_HANDLE_VALUE);
    QCOMPARE(GetLastError(), ERROR_PIPE_BUSY);
    HANDLE client;
    QVERIFY(connectClient(&client));
    // Serving a client, the instance still holds the name and takes no other client.
    QCOMPARE(createPipe(), INVALID_HANDLE_VALUE);
    QCOMPARE(platform::connectPipe(pipeName, 50), INVALID_HANDLE_VALUE);
    CloseHandle(client);
    CloseHandle(server);
    server = createPipe();
    QVERIFY(server != INVALID_HANDLE_VALUE);
}

void TestWinPipe::clientsThatComeTogetherAreAllServed()
{
    // Both connections are queued before the instance takes one; the other must not be lost.
    HANDLE clients[2] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
    std::unique_ptr<AsideCall> calls[2];
    for (int i = 0; i < 2; ++i) {
        calls[i] = runAside([&clients, i] {
            clients[i] = platform::connectPipe(pipeName, 10000);
            sendMessage(clients[i], QByteArray::number(i));
        });
    }
    QThread::msleep(100);
    QByteArray served;
    for (int cycle = 0; cycle < 2; ++cycle) {
        if (cycle > 0)
            server = createPipe();
        char buffer[16];
        DWORD read = 0;
        QVERIFY(ConnectNamedPipe(server, INVALID_HANDLE_VALUE));
        QVERIFY(ReadFile(server, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, 10000));
        served.append(buffer, int(read));
        DisconnectNamedPipe(server);
        CloseHandle(server);
        server = INVALID_HANDLE_VALUE;
    }
    for (auto &call : calls)
        QVERIFY(call->wait(10000));
    std::sort(served.begin(), served.end());
    QCOMPARE(served, QByteArray("01"));
    for (const HANDLE client : clients)
        CloseHandle(client);
}

void TestWinPipe::unsafeRuntimeFolderRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("writable by others") << "writable";
    QTest::newRow("symbolic link") << "link";
    QTest::newRow("regular file") << "file";
}

void TestWinPipe::unsafeRuntimeFolderRefused()
{
    QFETCH(QString, kind);
    const QByteArray folder = QFile::encodeName(runtimeDir->filePath(QStringLiteral("runtime")));
    if (kind == QLatin1String("writable")) {
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        QVERIFY(::chmod(folder.constData(), 0777) == 0);
    } else if (kind == QLatin1String("link")) {
        QVERIFY(::symlink(QFile::encodeName(runtimeDir->path()).constData(), folder.constData())
                == 0);
    } else {
        QFile file(QFile::decodeName(folder));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_RUNTIME_DIR", folder);
    QCOMPARE(createPipe(), INVALID_HANDLE_VALUE);
    QCOMPARE(platform::connectPipe(pipeName, 0), INVALID_HANDLE_VALUE);
}

void TestWinPipe::peerOfAnotherUserRefused()
{
    if (::geteuid() != 0)
        QSKIP("needs root to run a client as another user");
    // Let the other user reach the socket, so that only the peer check stands in its way.
    const QByteArray socketPath = QFile::encodeName(platform::pipeSocketPath(pipeName, false));
    QVERIFY(::chmod(QFile::encodeName(runtimeDir->path()).constData(), 0711) == 0);
    QVERIFY(::chmod(socketPath.constData(), 0666) == 0);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(socketPath.cbegin(), socketPath.cend(), address.sun_path);
        const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        const timeval patience{5, 0};
        char byte;
        const bool connected = ::setgid(65534) == 0 && ::setuid(65534) == 0 && socket >= 0
            && ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) == 0
            && ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        // The server may have closed the connection already, so the send may fail.
        (void)::send(socket, "QUIT", 4, MSG_NOSIGNAL);
        const ssize_t received = connected ? ::recv(socket, &byte, 1, 0) : -1;
        // Closed unread by the server: end of stream or a reset.
        ::_exit(received == 0 || (received < 0 && errno == ECONNRESET) ? 0 : 1);
    }

    char buffer[16];
    DWORD read = 0;
    BOOL ok = FALSE;
    const HANDLE stop = CreateEventW();
    auto thread = runAside([&] {
        ok = ConnectNamedPipe(server, stop)
            && ReadFile(server, buffer, sizeof buffer, &read, stop, 5000);
    });
    // A failed check must not leave the server thread waiting for a client.
    const auto release = qScopeGuard([&] {
        SetEvent(stop);
        thread.reset();
        CloseHandle(stop);
    });
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const HANDLE client = platform::connectPipe(pipeName, 5000);
    QVERIFY(client != INVALID_HANDLE_VALUE);
    QVERIFY(sendMessage(client, "mine"));
    QVERIFY(thread->wait(10000));
    QVERIFY(ok);
    QCOMPARE(QByteArray(buffer, int(read)), QByteArray("mine"));
    CloseHandle(client);
}

QTEST_GUILESS_MAIN(TestWinPipe)
#include "tst_winpipe.moc"
