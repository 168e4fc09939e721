#include "kpipeclient.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char pipeName[] = "ArcPanePipeName_{F442221C-BAFF-4DD0-BC21-25F64B2221E3}";
constexpr int replyTimeoutMs = 30000;

} // namespace

QString KPipeClient::pipePath()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral("/tmp/arcpane-%1").arg(::getuid());
    return dir + u'/' + QLatin1String(pipeName);
}

KPipeClient::KPipeClient(QObject *parent) : QObject(parent)
{
    timeout.setSingleShot(true);
    timeout.setInterval(replyTimeoutMs);
    connect(&timeout, &QTimer::timeout, this, &KPipeClient::finish);
}

KPipeClient::~KPipeClient()
{
    if (fd >= 0)
        ::close(fd);
}

bool KPipeClient::send(const QByteArray &message)
{
    const QByteArray path = QFile::encodeName(pipePath());
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) {
        error = QStringLiteral("path-too-long");
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL)
               != ssize_t(message.size())) {
        error = QString::fromLocal8Bit(std::strerror(errno)).replace(u' ', u'-');
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &KPipeClient::onReadable);
    timeout.start();
    return true;
}

QString KPipeClient::errorText() const
{
    return error;
}

void KPipeClient::onReadable()
{
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n > 0 && reply.isEmpty()) {
        reply = QByteArray(buffer, int(n));
        return;
    }
    if (n > 0)
        return;
    finish();
}

void KPipeClient::finish()
{
    if (!notifier)
        return;
    timeout.stop();
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
    ::close(fd);
    fd = -1;
    emit finished(reply);
}
