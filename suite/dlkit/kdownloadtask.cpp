#include "kdownloadtask.h"

#include "kdownloadmgr.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int kMaxRedirectsLimit = 20;
// What the network layer may hold for a reply before the task has taken it.
constexpr qint64 kReadBufferSize = 256 * 1024;

bool isFetchableUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

QNetworkRequest::Priority requestPriority(int priority)
{
    switch (priority) {
    case KDownloadParams::PriorityHigh:
        return QNetworkRequest::HighPriority;
    case KDownloadParams::PriorityLow:
        return QNetworkRequest::LowPriority;
    default:
        return QNetworkRequest::NormalPriority;
    }
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

KDownloadTask::KDownloadTask(QObject *parent) : QObject(parent)
{
    dlkit::registerMetaTypes();
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(KDownloadErrorInfo::Timeout, QStringLiteral("the transfer took too long"));
    });
}

KDownloadTask::~KDownloadTask()
{
    stopTransfer();
}

bool KDownloadTask::attach(TASKID id, KDownloadMgr *manager)
{
    if (m_state != State::Idle)
        return false;
    m_id = id;
    m_manager = manager ? manager : KDownloadMgr::defaultInstance();
    if (!m_manager->takeTask(id, &m_params))
        return false;
    m_state = State::Attached;
    return true;
}

bool KDownloadTask::run()
{
    if (m_state == State::Running || m_state == State::Done)
        return false;
    const bool attached = m_state == State::Attached;
    m_state = State::Running;
    if (!attached) {
        fail(KDownloadErrorInfo::InvalidTask, QStringLiteral("no task to run"));
        return false;
    }
    return start();
}

bool KDownloadTask::setOption(int option, const void *value)
{
    if (m_state == State::Running || m_state == State::Done || option != OptionMaxRedirects
        || !value)
        return false;
    const int redirects = *static_cast<const int *>(value);
    if (redirects < 0 || redirects > kMaxRedirectsLimit)
        return false;
    m_maxRedirects = redirects;
    return true;
}

QByteArray KDownloadTask::getData() const
{
    return m_data;
}

bool KDownloadTask::start()
{
    const QUrl url(m_params.url(), QUrl::StrictMode);
    if (!m_manager || !m_params.isValid() || !isFetchableUrl(url)) {
        fail(KDownloadErrorInfo::InvalidParams, QStringLiteral("cannot fetch this"));
        return false;
    }
    if (!m_params.savePath().isEmpty()) {
        m_file = std::make_unique<QTemporaryFile>(m_params.savePath() + QStringLiteral(".XXXXXX"));
        if (!m_file->open()) {
            fail(KDownloadErrorInfo::FileError, m_file->errorString());
            return false;
        }
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_maxRedirects);
    request.setTransferTimeout(m_manager->transferTimeout());
    request.setPriority(requestPriority(m_params.priority()));
    // Without this the network layer inflates compressed bodies before the size cap sees them.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_manager->network()->get(request);
    m_reply->setReadBufferSize(kReadBufferSize);
    m_deadline.start(m_manager->transferDeadline());
    connect(m_reply, &QNetworkReply::readyRead, this, &KDownloadTask::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &KDownloadTask::onFinished);
    connect(m_reply, &QObject::destroyed, this, [this] {
        if (m_state == State::Running)
            fail(KDownloadErrorInfo::NetworkError, QStringLiteral("the download manager is gone"));
    });
    return true;
}

void KDownloadTask::onReadyRead()
{
    if (m_state == State::Running)
        takeBody();
}

// Moves what has arrived into the file or the buffer; false once the task has failed.
bool KDownloadTask::takeBody()
{
    const qint64 maximum = m_manager ? m_manager->maximumSize() : 0;
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > maximum) {
        fail(KDownloadErrorInfo::TooLarge, QStringLiteral("the answer is too large"));
        return false;
    }
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    if (m_received > maximum) {
        fail(KDownloadErrorInfo::TooLarge, QStringLiteral("the answer is too large"));
        return false;
    }
    if (m_file) {
        if (m_file->write(chunk) != chunk.size()) {
            fail(KDownloadErrorInfo::FileError, m_file->errorString());
            return false;
        }
    } else {
        m_data.append(chunk);
    }
    return true;
}

void KDownloadTask::onFinished()
{
    if (m_state != State::Running)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = m_reply->error();
    if (error == QNetworkReply::OperationCanceledError) {
        fail(KDownloadErrorInfo::Timeout, QStringLiteral("the transfer timed out"), status);
        return;
    }
    if (status >= 400) {
        fail(KDownloadErrorInfo::HttpStatusError, m_reply->errorString(), status);
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(KDownloadErrorInfo::NetworkError, m_reply->errorString(), status);
        return;
    }
    if (!isSuccessStatus(status)) {
        fail(KDownloadErrorInfo::HttpStatusError, QStringLiteral("HTTP status %1").arg(status),
             status);
        return;
    }
    if (!takeBody() || !checkBody(status))
        return;
    if (m_file && !commitFile()) {
        fail(KDownloadErrorInfo::FileError, QStringLiteral("cannot put the file in place"), status);
        return;
    }
    succeed();
}

// Runs the task's body check on the complete body; false once the task has failed.
bool KDownloadTask::checkBody(int status)
{
    const KDownloadParams::BodyCheck check = m_params.bodyCheck();
    if (!check)
        return true;
    QBuffer data(&m_data);
    QIODevice *body = m_file.get();
    if (!m_file)
        body = data.open(QIODevice::ReadOnly) ? &data : nullptr;
    else if (!m_file->flush() || !m_file->seek(0))
        body = nullptr;
    if (!body) {
        fail(KDownloadErrorInfo::FileError, QStringLiteral("cannot read the body back"), status);
        return false;
    }
    if (!check(body)) {
        fail(KDownloadErrorInfo::Refused, QStringLiteral("the body was refused"), status);
        return false;
    }
    return true;
}

// Renames the save file over whatever stands under its final name.
bool KDownloadTask::commitFile()
{
    if (!m_file->flush())
        return false;
    const QByteArray from = QFile::encodeName(m_file->fileName());
    const QByteArray to = QFile::encodeName(m_params.savePath());
    if (std::rename(from.constData(), to.constData()) != 0)
        return false;
    m_file->setAutoRemove(false);
    m_file.reset();
    return true;
}

void KDownloadTask::fail(KDownloadErrorInfo::Code code, const QString &message, int httpStatus)
{
    stopTransfer();
    m_data.clear();
    m_state = State::Done;
    KDownloadErrorInfo info;
    info.code = code;
    info.httpStatus = httpStatus;
    info.message = message;
    // Queued on the task: a task destroyed before then reports nothing.
    QMetaObject::invokeMethod(
        this, [this, info] { emit onError(m_id, info); }, Qt::QueuedConnection);
}

void KDownloadTask::succeed()
{
    stopTransfer();
    m_state = State::Done;
    QMetaObject::invokeMethod(
        this, [this] { emit onSuccess(m_id, m_params.savePath()); }, Qt::QueuedConnection);
}

// Ends the reply and the deadline, and drops an uncommitted save file.
void KDownloadTask::stopTransfer()
{
    m_deadline.stop();
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        if (m_reply->isRunning())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_file.reset();
}
