#pragma once

#include "dlkittypes.h"
#include "kdownloadparams.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <memory>

class KDownloadMgr;

// One transfer of the parameters a task id stands for. A task that has run reports exactly
// one onSuccess or one onError, always from the event loop after run() returned, and within
// the manager's whole-transfer deadline. Only a 2xx answer succeeds; redirects are followed up
// to a limit and never from https to http. The body is asked for and kept as it is sent, with
// no content coding undone, and taken as it arrives through a bounded read buffer. A save
// file is written beside its final name and renamed into place only when complete and, with
// a body check, accepted. Destroying the task aborts its transfer without a report.
class KDownloadTask : public QObject
{
    Q_OBJECT
public:
    // setOption: the number of redirects to follow (a const int*, 0 to 20).
    static constexpr int OptionMaxRedirects = 4;
    static constexpr int DefaultMaxRedirects = 5;

    explicit KDownloadTask(QObject *parent = nullptr);
    ~KDownloadTask() override;

    // Takes the parameters of id from manager (null: the default manager); false when the
    // manager has no such task or this task is attached already.
    bool attach(TASKID id, KDownloadMgr *manager);
    // Starts the transfer; false when it cannot start (the error is reported all the same)
    // or when the task has run already (nothing more is reported).
    bool run();
    // False for an unknown option or value, or once the task has run.
    bool setOption(int option, const void *value);
    // The body of a finished transfer without a save path.
    QByteArray getData() const;

signals:
    // path: the save path, empty without one.
    void onSuccess(TASKID id, QString path);
    void onError(TASKID id, KDownloadErrorInfo error);

private:
    enum class State { Idle, Attached, Running, Done };

    bool start();
    void onReadyRead();
    void onFinished();
    bool takeBody();
    bool checkBody(int status);
    bool commitFile();
    void fail(KDownloadErrorInfo::Code code, const QString &message, int httpStatus = 0);
    void succeed();
    void stopTransfer();

    State m_state = State::Idle;
    TASKID m_id = 0;
    QPointer<KDownloadMgr> m_manager;
    KDownloadParams m_params;
    int m_maxRedirects = DefaultMaxRedirects;
    // The manager's network access owns the reply; it may go first at shutdown.
    QPointer<QNetworkReply> m_reply;
    // The save file's body, beside its final name until committed.
    std::unique_ptr<QTemporaryFile> m_file;
    QTimer m_deadline;
    QByteArray m_data;
    qint64 m_received = 0;
};
