#include "winpipe.h"

#include "widestring.h"
#include "winevent.h"
#include "winhandle.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QThread>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Instance
{
    int lock = -1;
    QByteArray socketPath;
    bool connected = false;
};

// Server instances by handle; the handle is the listening socket, then the connection.
struct InstanceTable
{
    std::mutex mutex;
    QHash<HANDLE, Instance> instances;
};

InstanceTable &instanceTable()
{
    static InstanceTable table;
    return table;
}

// The instance's first message to a client it takes: a connection that the kernel queued but
// no instance took ends without it, and the client tries again.
constexpr char acceptedMarker = 1;

enum class Wait { Ready, Stopped, TimedOut, Failed };

// Waits until fd has one of events, the stop event is signalled or the time is up.
Wait waitFor(int fd, short events, HANDLE stopEvent, const QDeadlineTimer &deadline)
{
    pollfd fds[2] = {{fd, events, 0}, {int(stopEvent), POLLIN, 0}};
    const nfds_t count = stopEvent == INVALID_HANDLE_VALUE ? 1 : 2;
    for (;;) {
        const qint64 remaining = deadline.remainingTime();
        const int ready
            = ::poll(fds, count, remaining < 0 ? -1 : int(qMin<qint64>(remaining, INT_MAX)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (fds[0].revents & POLLNVAL) || (count == 2 && (fds[1].revents & POLLNVAL)))
            return Wait::Failed;
        if (count == 2 && (fds[1].revents & POLLIN))
            return Wait::Stopped;
        if (fds[0].revents)
            return Wait::Ready;
        return Wait::TimedOut;
    }
}

BOOL failWith(Wait wait)
{
    SetLastError(wait == Wait::Stopped        ? ERROR_OPERATION_ABORTED
                     : wait == Wait::TimedOut ? ERROR_TIMEOUT
                                              : ERROR_BROKEN_PIPE);
    return FALSE;
}

bool peerIsSameUser(int socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
        && credentials.uid == ::geteuid();
}

bool fillAddress(const QByteArray &path, sockaddr_un *address)
{
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address->sun_path)
        return false;
    std::copy(path.cbegin(), path.cend(), address->sun_path);
    return true;
}

// Takes the name: the lock file beside the socket, held while the instance lives.
int lockName(const QByteArray &socketPath)
{
    const int lock = ::open((socketPath + ".lock").constData(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (lock < 0)
        return -1;
    struct stat status
    { };
    if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode)
        || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return -1;
    }
    return lock;
}

int listenAt(const QByteArray &socketPath)
{
    sockaddr_un address;
    if (!fillAddress(socketPath, &address))
        return -1;
    const int socket = platform::handleDescriptor(
        ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket < 0)
        return -1;
    ::unlink(socketPath.constData());
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::chmod(socketPath.constData(), 0600) != 0 || ::listen(socket, 1) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

HANDLE CreateNamedPipeW(LPCWSTR name)
{
    const QByteArray socketPath
        = QFile::encodeName(platform::pipeSocketPath(platform::fromWide(name), true));
    if (socketPath.isEmpty()) {
        SetLastError(ERROR_BAD_PATHNAME);
        return INVALID_HANDLE_VALUE;
    }
    const int lock = lockName(socketPath);
    if (lock < 0) {
        SetLastError(ERROR_PIPE_BUSY);
        return INVALID_HANDLE_VALUE;
    }
    const int socket = listenAt(socketPath);
    if (socket < 0) {
        ::close(lock);
        SetLastError(ERROR_BAD_PATHNAME);
        return INVALID_HANDLE_VALUE;
    }
    InstanceTable &table = instanceTable();
    const std::lock_guard<std::mutex> locker(table.mutex);
    table.instances.insert(socket, Instance{lock, socketPath, false});
    return socket;
}

BOOL ConnectNamedPipe(HANDLE pipe, HANDLE stopEvent)
{
    {
        InstanceTable &table = instanceTable();
        const std::lock_guard<std::mutex> locker(table.mutex);
        const auto it = table.instances.constFind(pipe);
        if (it == table.instances.cend() || it->connected)
            return failWith(Wait::Failed);
    }
    for (;;) {
        const Wait wait = waitFor(int(pipe), POLLIN, stopEvent, QDeadlineTimer::Forever);
        if (wait != Wait::Ready)
            return failWith(wait);
        const int client = ::accept4(int(pipe), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED)
                continue;
            return failWith(Wait::Failed);
        }
        if (!peerIsSameUser(client)
            || ::send(client, &acceptedMarker, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
            ::close(client);
            continue;
        }
        // The connection takes the handle's place; the listener goes.
        const bool moved = ::dup3(client, int(pipe), O_CLOEXEC) >= 0;
        ::close(client);
        if (!moved)
            return failWith(Wait::Failed);
        InstanceTable &table = instanceTable();
        const std::lock_guard<std::mutex> locker(table.mutex);
        table.instances[pipe].connected = true;
        return TRUE;
    }
}

BOOL ReadFile(HANDLE pipe, void *buffer, DWORD size, DWORD *read, HANDLE stopEvent,
              DWORD milliseconds)
{
    *read = 0;
    const QDeadlineTimer deadline = milliseconds == INFINITE
        ? QDeadlineTimer(QDeadlineTimer::Forever)
        : QDeadlineTimer(qint64(milliseconds));
    for (;;) {
        const Wait wait = waitFor(int(pipe), POLLIN, stopEvent, deadline);
        if (wait != Wait::Ready)
            return failWith(wait);
        iovec part{buffer, size};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        const ssize_t received = ::recvmsg(int(pipe), &message, MSG_DONTWAIT);
        if (received < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (received <= 0)
            return failWith(Wait::Failed);
        if (message.msg_flags & MSG_TRUNC) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        *read = DWORD(received);
        return TRUE;
    }
}

BOOL WriteFile(HANDLE pipe, const void *data, DWORD size, DWORD *written, HANDLE stopEvent)
{
    *written = 0;
    for (;;) {
        const Wait wait = waitFor(int(pipe), POLLOUT, stopEvent, QDeadlineTimer::Forever);
        if (wait != Wait::Ready)
            return failWith(wait);
        const ssize_t sent = ::send(int(pipe), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent < 0)
            return failWith(Wait::Failed);
        *written = DWORD(sent);
        return TRUE;
    }
}

BOOL FlushFileBuffers(HANDLE pipe)
{
    return ::fcntl(int(pipe), F_GETFD) >= 0;
}

BOOL DisconnectNamedPipe(HANDLE pipe)
{
    if (::shutdown(int(pipe), SHUT_RDWR) != 0)
        return FALSE;
    // Closing with unread messages would reset the connection, and the peer's next read would
    // fail before it reaches what was sent to it.
    char discard;
    while (::recv(int(pipe), &discard, 1, MSG_DONTWAIT) > 0) { }
    return TRUE;
}

namespace platform {

QString pipeSocketPath(const QString &pipeName, bool create)
{
    static const QString prefix = QStringLiteral("\\\\.\\pipe\\");
    const QString name = pipeName.startsWith(prefix) ? pipeName.mid(prefix.size()) : pipeName;
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return {};
    QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = "/tmp/arcpane-" + QByteArray::number(::geteuid());
    if (create)
        ::mkdir(folder.constData(), 0700);
    struct stat status
    { };
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode)
        || status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)))
        return {};
    const QByteArray path = folder + '/' + QFile::encodeName(name);
    sockaddr_un address;
    if (!fillAddress(path + ".lock", &address))
        return {};
    return QFile::decodeName(path);
}

HANDLE connectPipe(const QString &pipeName, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    unsigned long pause = 50;
    for (;;) {
        const QByteArray path = QFile::encodeName(pipeSocketPath(pipeName, false));
        sockaddr_un address;
        if (!path.isEmpty() && fillAddress(path, &address)) {
            const int socket = handleDescriptor(
                ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
            if (socket < 0)
                return INVALID_HANDLE_VALUE;
            if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
                if (!peerIsSameUser(socket)) {
                    ::close(socket);
                    return INVALID_HANDLE_VALUE;
                }
                char marker = 0;
                DWORD read = 0;
                if (ReadFile(socket, &marker, 1, &read, INVALID_HANDLE_VALUE,
                             DWORD(deadline.remainingTime()))
                    && marker == acceptedMarker)
                    return socket;
                ::close(socket);
                if (GetLastError() == ERROR_TIMEOUT)
                    return INVALID_HANDLE_VALUE;
            } else {
                const int error = errno;
                ::close(socket);
                if (error != ENOENT && error != ECONNREFUSED && error != EAGAIN && error != EINTR)
                    return INVALID_HANDLE_VALUE;
            }
        }
        if (deadline.hasExpired())
            return INVALID_HANDLE_VALUE;
        // The next instance usually listens within microseconds; a long wait polls less often.
        QThread::usleep(pause);
        pause = qMin<unsigned long>(pause * 2, 10000);
    }
}

bool closePipeInstance(HANDLE handle)
{
    InstanceTable &table = instanceTable();
    const std::lock_guard<std::mutex> locker(table.mutex);
    const auto it = table.instances.find(handle);
    if (it == table.instances.end())
        return false;
    ::close(int(handle));
    ::unlink(it->socketPath.constData());
    ::close(it->lock);
    table.instances.erase(it);
    return true;
}

} // namespace platform
