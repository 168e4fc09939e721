#pragma once

#include "dlkittypes.h"
#include "kdownloadparams.h"

#include <QHash>
#include <QObject>

class QNetworkAccessManager;

// The suite's download manager: hands out task ids for download parameters and runs the
// transfers of the tasks attached to them, on the thread it lives in.
class KDownloadMgr : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTransferTimeout = 30000;
    static constexpr int DefaultTransferDeadline = 120000;
    static constexpr qint64 DefaultMaximumSize = 32 * 1024 * 1024;

    explicit KDownloadMgr(QObject *parent = nullptr);
    ~KDownloadMgr() override;

    // The process's manager, a child of the application object; created on first use.
    static KDownloadMgr *defaultInstance();

    // A new task id (never 0) for the parameters; one task may attach to it.
    TASKID createTask(const KDownloadParams &params);

    // Milliseconds without any data after which a transfer fails.
    void setTransferTimeout(int milliseconds);
    int transferTimeout() const;
    // Milliseconds after which a transfer fails however much data still arrives.
    void setTransferDeadline(int milliseconds);
    int transferDeadline() const;
    // Largest body accepted, in bytes.
    void setMaximumSize(qint64 bytes);
    qint64 maximumSize() const;

private:
    friend class KDownloadTask;

    // Removes and returns the parameters of a created task; false when id is unknown.
    bool takeTask(TASKID id, KDownloadParams *params);
    QNetworkAccessManager *network();

    QHash<TASKID, KDownloadParams> m_created;
    TASKID m_lastId = 0;
    int m_transferTimeout = DefaultTransferTimeout;
    int m_transferDeadline = DefaultTransferDeadline;
    qint64 m_maximumSize = DefaultMaximumSize;
    QNetworkAccessManager *m_network = nullptr;
};
