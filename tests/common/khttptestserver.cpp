/*
 * Answers HTTP requests with canned replies looked up by target, over plain TCP or TLS, driven by
 * Qt socket signals. Bytes gather per socket until the header block is complete; the request is
 * then recorded, and its reply is sent at once or, when marked hold, parked until release(). An
 * answer ends its connection. A target with no reply set gets a 404.
 */
#include "khttptestserver.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>

#include <utility>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

KHttpTestServer::KHttpTestServer(QObject *parent) : QTcpServer(parent) { }

KHttpTestServer::~KHttpTestServer()
{
    close();
}

bool KHttpTestServer::start(bool tls)
{
    m_tls = tls;
    // The certificate must exist before listening, as incomingConnection() hands it to each TLS
    // socket.
    if (tls && !makeCertificate())
        return false;
    return listen(QHostAddress::LocalHost, 0);
}

bool KHttpTestServer::makeCertificate()
{
    const QString certPath = m_certDir.filePath(QStringLiteral("cert.pem"));
    const QString keyPath = m_certDir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyPath,
                   "-out", certPath});
    // waitForFinished() is also false when openssl cannot be started.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return false;
    m_certificate = QSslCertificate(&certFile, QSsl::Pem);
    m_key = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull())
        return false;
    // Adds the self-signed certificate to the process-wide default, so that TLS sockets created
    // later with that default accept this server; sockets given their own configuration are not
    // affected.
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificate(m_certificate);
    QSslConfiguration::setDefaultConfiguration(trusted);
    return true;
}

QString KHttpTestServer::url(const QString &target) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(serverPort())
        .arg(target);
}

void KHttpTestServer::setReply(const QString &target, const Reply &reply)
{
    m_replies.insert(target, reply);
}

KHttpTestServer::Reply KHttpTestServer::ok(const QByteArray &body)
{
    Reply reply;
    reply.body = body;
    return reply;
}

KHttpTestServer::Reply KHttpTestServer::redirect(const QString &location, int status)
{
    Reply reply;
    reply.status = status;
    reply.headers.append({"Location", location.toUtf8()});
    return reply;
}

QStringList KHttpTestServer::requests() const
{
    return m_requests;
}

int KHttpTestServer::requestCount(const QString &target) const
{
    return int(m_requests.count(target));
}

void KHttpTestServer::release()
{
    // The list is emptied before answering, so a reply held meanwhile waits for the next
    // release(). An entry whose socket is null is skipped.
    const auto held = std::exchange(m_held, {});
    for (const auto &entry : held) {
        if (entry.first)
            answer(entry.first, entry.second);
    }
}

QList<QByteArray> KHttpTestServer::requestHeads() const
{
    return m_heads;
}

int KHttpTestServer::heldCount() const
{
    return int(m_held.size());
}

void KHttpTestServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = m_tls ? new QSslSocket(this) : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    // Drops a partial request too, so m_pending keeps no deleted socket as a key.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_pending.remove(socket);
        socket->deleteLater();
    });
    if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
        ssl->setLocalCertificate(m_certificate);
        ssl->setPrivateKey(m_key);
        ssl->startServerEncryption();
    }
}

void KHttpTestServer::onReadyRead(QTcpSocket *socket)
{
    // A request may arrive in pieces. The reference is valid only until the remove() below, so
    // everything needed from it is copied out first.
    QByteArray &request = m_pending[socket];
    request.append(socket->readAll());
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString target
        = requestLine.size() > 1 ? QString::fromUtf8(requestLine.at(1)) : QString();
    m_heads.append(request.left(request.indexOf("\r\n\r\n")));
    m_pending.remove(socket);
    m_requests.append(target);
    Reply reply;
    reply.status = 404;
    reply.body = "not found";
    reply = m_replies.value(target, reply);
    if (reply.hold)
        m_held.append({socket, reply});
    else
        answer(socket, reply);
}

void KHttpTestServer::answer(QTcpSocket *socket, const Reply &reply)
{
    // abort() closes at once, without a byte of response.
    if (reply.drop) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
        + reasonPhrase(reply.status) + "\r\nConnection: close\r\n";
    // contentLength overrides the true size: a 10-byte body with contentLength 100 announces 100
    // and ends after 10. Without the header, the close marks the end of the body.
    if (!reply.closeDelimited)
        head += "Content-Length: "
            + QByteArray::number(reply.contentLength >= 0 ? reply.contentLength : reply.body.size())
            + "\r\n";
    for (const auto &header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    // truncateAt leaves the announced length alone: a 10-byte body cut at 4 still announces 10.
    socket->write(reply.truncateAt >= 0 ? reply.body.left(reply.truncateAt) : reply.body);
    // Closes only after the bytes written above have gone out.
    socket->disconnectFromHost();
}
