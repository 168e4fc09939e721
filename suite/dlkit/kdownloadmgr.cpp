#include "kdownloadmgr.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

KDownloadMgr::KDownloadMgr(QObject *parent) : QObject(parent)
{
    dlkit::registerMetaTypes();
}

KDownloadMgr::~KDownloadMgr() = default;

KDownloadMgr *KDownloadMgr::defaultInstance()
{
    static QPointer<KDownloadMgr> instance;
    if (!instance)
        instance = new KDownloadMgr(QCoreApplication::instance());
    return instance;
}

TASKID KDownloadMgr::createTask(const KDownloadParams &params)
{
    const TASKID id = ++m_lastId;
    m_created.insert(id, params);
    return id;
}

void KDownloadMgr::setTransferTimeout(int milliseconds)
{
    m_transferTimeout = qMax(1, milliseconds);
}

int KDownloadMgr::transferTimeout() const
{
    return m_transferTimeout;
}

void KDownloadMgr::setTransferDeadline(int milliseconds)
{
    m_transferDeadline = qMax(1, milliseconds);
}

int KDownloadMgr::transferDeadline() const
{
    return m_transferDeadline;
}

void KDownloadMgr::setMaximumSize(qint64 bytes)
{
    m_maximumSize = qMax<qint64>(0, bytes);
}

qint64 KDownloadMgr::maximumSize() const
{
    return m_maximumSize;
}

bool KDownloadMgr::takeTask(TASKID id, KDownloadParams *params)
{
    const auto it = m_created.find(id);
    if (it == m_created.end())
        return false;
    *params = it.value();
    m_created.erase(it);
    return true;
}

QNetworkAccessManager *KDownloadMgr::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}
