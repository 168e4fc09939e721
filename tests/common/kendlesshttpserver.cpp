/*
 * Serves an unending chunked response from one worker thread that accepts, answers and closes
 * connections in turn. Each wait on a socket is a poll of at most 50 ms, after which the stop flag
 * is read again, so the destructor can end the thread. The byte and connection counters are
 * atomics that the worker raises and other threads may read.
 */
#include "kendlesshttpserver.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

KEndlessHttpServer::KEndlessHttpServer(int chunkSize, int pauseMilliseconds, qint64 limit)
    : m_chunkSize(chunkSize), m_pause(pauseMilliseconds), m_limit(limit)
{ }

KEndlessHttpServer::~KEndlessHttpServer()
{
    // The worker polls the listener, so it is joined before the descriptor is closed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool KEndlessHttpServer::start()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 in the zeroed address lets the kernel choose one; getsockname() then reads the choice
    // back.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(m_listener, 4) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
    return true;
}

QString KEndlessHttpServer::url(const QString &target) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(target);
}

qint64 KEndlessHttpServer::bytesSent() const
{
    return m_sent;
}

int KEndlessHttpServer::finishedCount() const
{
    return m_finished;
}

void KEndlessHttpServer::waitWhileTaken(qint64 bytes, int stallMilliseconds) const
{
    // No count equals -1, so the first pass always starts the timer.
    qint64 seen = -1;
    QElapsedTimer still;
    while (m_sent < bytes) {
        if (m_sent != seen) {
            seen = m_sent;
            still.start();
        } else if (still.elapsed() >= stallMilliseconds) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void KEndlessHttpServer::run()
{
    while (!m_stop) {
        pollfd waiting = {m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        serve(socket);
        ::close(socket);
        ++m_finished;
    }
}

// Writes all of data as the client takes it; false once the client has gone or the server
// stops.
bool KEndlessHttpServer::sendAll(int socket, const QByteArray &data)
{
    for (qint64 done = 0; done < data.size();) {
        if (m_stop)
            return false;
        // MSG_DONTWAIT keeps a slow client from blocking the thread past a stop, and MSG_NOSIGNAL
        // turns a closed connection into an error instead of SIGPIPE. A short write advances done
        // and the rest follows.
        const ssize_t n = ::send(socket, data.constData() + done, size_t(data.size() - done),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return false;
        pollfd writable = {socket, POLLOUT, 0};
        ::poll(&writable, 1, 50);
    }
    return true;
}

void KEndlessHttpServer::serve(int socket)
{
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        pollfd readable = {socket, POLLIN, 0};
        if (m_stop)
            return;
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        request.append(buffer, int(n));
    }
    if (!sendAll(socket, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"))
        return;
    // A size of 4096 gives "1000\r\n", 4096 bytes of x and "\r\n".
    const QByteArray chunk
        = QByteArray::number(m_chunkSize, 16) + "\r\n" + QByteArray(m_chunkSize, 'x') + "\r\n";
    // The limit is tested before a chunk, so whole chunks go out: size 1000 and limit 2500 send
    // 3000 bytes. A negative limit means none.
    for (qint64 body = 0; !m_stop && (m_limit < 0 || body < m_limit); body += m_chunkSize) {
        if (!sendAll(socket, chunk))
            return;
        // Counted once the whole chunk is sent; a chunk cut short adds nothing.
        m_sent += m_chunkSize;
        if (m_pause > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_pause));
    }
}
