#pragma once

#include <QMetaType>
#include <QString>

// A download task's id; never 0.
using TASKID = quint64;

// Why a download task failed.
struct KDownloadErrorInfo
{
    enum Code {
        NoError = 0,
        // Run without a task created by the manager, or run a second time.
        InvalidTask,
        // A URL that is not http or https with a host, or an unknown operation or priority.
        InvalidParams,
        // The save file could not be written or put in place.
        FileError,
        // The connection, the TLS handshake or a redirect failed.
        NetworkError,
        // The final answer's status is not 2xx.
        HttpStatusError,
        // The body is larger than the manager's maximum size.
        TooLarge,
        // Nothing arrived within the manager's transfer time-out, or the transfer outlasted
        // the manager's whole-transfer deadline.
        Timeout,
        // The task's body check refused the complete body.
        Refused,
    };

    Code code = NoError;
    // The final answer's HTTP status; 0 when none arrived.
    int httpStatus = 0;
    QString message;
};

Q_DECLARE_METATYPE(KDownloadErrorInfo)

namespace dlkit {
// Registers TASKID and KDownloadErrorInfo for queued connections; safe to call repeatedly.
void registerMetaTypes();
} // namespace dlkit
