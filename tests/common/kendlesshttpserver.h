#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// An HTTP/1.1 server on the loopback interface, on a thread of its own, that answers one
// connection at a time with status 200 and an endless chunked body: chunks of a given size
// with a pause between them, until the client leaves or a limit of body bytes is reached
// (then the connection is closed). It writes as fast as the client takes the data.
class KEndlessHttpServer
{
public:
    KEndlessHttpServer(int chunkSize, int pauseMilliseconds, qint64 limit);
    ~KEndlessHttpServer();

    // Listens on 127.0.0.1, any port, and starts the thread.
    bool start();
    // "http://127.0.0.1:<port>" + target.
    QString url(const QString &target) const;
    // Body bytes the kernel took from the server, over all connections.
    qint64 bytesSent() const;
    // Connections that have ended.
    int finishedCount() const;
    // Blocks the calling thread until bytes have been sent in all or the client has taken
    // nothing for stallMilliseconds.
    void waitWhileTaken(qint64 bytes, int stallMilliseconds) const;

private:
    void run();
    void serve(int socket);
    bool sendAll(int socket, const QByteArray &data);

    const int m_chunkSize;
    const int m_pause;
    const qint64 m_limit;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_finished{0};
    std::thread m_thread;
};
