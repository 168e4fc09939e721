#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

class QTcpSocket;

// An HTTP/1.1 server on the loopback interface, in the test's thread, with a canned answer
// per request target. Every answer closes its connection. Unknown targets get 404.
class KHttpTestServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        // Further header lines, such as ("Location", url).
        QList<QPair<QByteArray, QByteArray>> headers;
        // With 0 or more: only that many body bytes are sent (after the full Content-Length),
        // then the connection is closed.
        int truncateAt = -1;
        // With 0 or more: the Content-Length sent in place of the body's size.
        int contentLength = -1;
        // No Content-Length: the body ends with the connection.
        bool closeDelimited = false;
        // Held answers wait for release().
        bool hold = false;
        // Close the connection without answering.
        bool drop = false;
    };

    explicit KHttpTestServer(QObject *parent = nullptr);
    ~KHttpTestServer() override;

    // Listens on 127.0.0.1, any port. With tls the server speaks HTTPS with a certificate of
    // its own for 127.0.0.1 (made with the openssl program), which the process then trusts.
    bool start(bool tls = false);

    // "http://127.0.0.1:<port>" + target (or https).
    QString url(const QString &target) const;
    void setReply(const QString &target, const Reply &reply);
    static Reply ok(const QByteArray &body);
    static Reply redirect(const QString &location, int status = 302);

    // Request targets (path and query) in the order they arrived.
    QStringList requests() const;
    int requestCount(const QString &target) const;
    // The header lines of the requests, in the order they arrived.
    QList<QByteArray> requestHeads() const;
    // Answers every held request; held requests whose client left are skipped.
    void release();
    int heldCount() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Reply &reply);
    bool makeCertificate();

    bool m_tls = false;
    QTemporaryDir m_certDir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Reply> m_replies;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QPair<QPointer<QTcpSocket>, Reply>> m_held;
    QStringList m_requests;
    QList<QByteArray> m_heads;
};
