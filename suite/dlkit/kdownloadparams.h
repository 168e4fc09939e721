#pragma once

#include <QString>

#include <functional>

class QIODevice;

// What one download task fetches and where the body goes.
class KDownloadParams
{
public:
    // Given the complete body, open for reading at its start; false refuses it.
    using BodyCheck = std::function<bool(QIODevice *body)>;

    // The only operation: an HTTP GET of the URL.
    static constexpr int OperationHttpGet = 5;
    static constexpr int PriorityHigh = 1;
    static constexpr int PriorityNormal = 2;
    static constexpr int PriorityLow = 3;

    void setUrl(const QString &url);
    // With a save path the body is written there; without one it is kept for
    // KDownloadTask::getData.
    void setSavePath(const QString &path);
    void setOperation(int operation);
    void setPriority(int priority);
    // Accepted for the suite's interface: https is always used with the peer's
    // certificate verified.
    void setEnableSSL(bool enable);
    // Run on the complete body before the task succeeds: a refused body fails the task, and
    // nothing is saved.
    void setBodyCheck(BodyCheck check);

    QString url() const;
    QString savePath() const;
    int operation() const;
    int priority() const;
    BodyCheck bodyCheck() const;
    // Whether the operation and priority are known values.
    bool isValid() const;

private:
    QString m_url;
    QString m_savePath;
    int m_operation = OperationHttpGet;
    int m_priority = PriorityNormal;
    BodyCheck m_bodyCheck;
};
