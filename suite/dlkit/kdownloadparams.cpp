#include "kdownloadparams.h"

#include <utility>

void KDownloadParams::setUrl(const QString &url)
{
    m_url = url;
}

void KDownloadParams::setSavePath(const QString &path)
{
    m_savePath = path;
}

void KDownloadParams::setOperation(int operation)
{
    m_operation = operation;
}

void KDownloadParams::setPriority(int priority)
{
    m_priority = priority;
}

void KDownloadParams::setEnableSSL(bool) { }

void KDownloadParams::setBodyCheck(BodyCheck check)
{
    m_bodyCheck = std::move(check);
}

QString KDownloadParams::url() const
{
    return m_url;
}

QString KDownloadParams::savePath() const
{
    return m_savePath;
}

int KDownloadParams::operation() const
{
    return m_operation;
}

int KDownloadParams::priority() const
{
    return m_priority;
}

bool KDownloadParams::isValid() const
{
    return m_operation == OperationHttpGet && m_priority >= PriorityHigh
        && m_priority <= PriorityLow;
}

KDownloadParams::BodyCheck KDownloadParams::bodyCheck() const
{
    return m_bodyCheck;
}
