#include "kpipeclient.h"

#include "previewprotocol.h"
#include "widestring.h"
#include "winhandle.h"
#include "winpipe.h"

#include <QSocketNotifier>

namespace {

constexpr int connectTimeoutMs = 3000;
constexpr int replyTimeoutMs = 30000;
constexpr DWORD readSize = 4096;

} // namespace

KPipeClient::KPipeClient(QObject *parent) : QObject(parent)
{
    timeout.setSingleShot(true);
    timeout.setInterval(replyTimeoutMs);
    connect(&timeout, &QTimer::timeout, this, &KPipeClient::finish);
}

KPipeClient::~KPipeClient()
{
    if (pipe != INVALID_HANDLE_VALUE)
        CloseHandle(pipe);
}

bool KPipeClient::send(const QByteArray &message)
{
    pipe = platform::connectPipe(platform::fromWide(platform::previewPipeName), connectTimeoutMs);
    DWORD written = 0;
    if (pipe == INVALID_HANDLE_VALUE
        || !WriteFile(pipe, message.constData(), DWORD(message.size()), &written,
                      INVALID_HANDLE_VALUE))
        return false;
    notifier = new QSocketNotifier(int(pipe), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &KPipeClient::onReadable);
    timeout.start();
    return true;
}

void KPipeClient::onReadable()
{
    QByteArray message(int(readSize), '\0');
    DWORD read = 0;
    if (ReadFile(pipe, message.data(), readSize, &read, INVALID_HANDLE_VALUE, 0)) {
        if (reply.isEmpty())
            reply = message.left(int(read));
    } else if (GetLastError() != ERROR_TIMEOUT) {
        finish();
    }
}

void KPipeClient::finish()
{
    if (!notifier)
        return;
    timeout.stop();
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
    CloseHandle(pipe);
    pipe = INVALID_HANDLE_VALUE;
    emit finished(reply);
}
