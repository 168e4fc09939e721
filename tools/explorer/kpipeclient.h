#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

// One request on the host's pipe: connects, sends the message, and collects the reply until
// the host hangs up (or 30 seconds pass).
class KPipeClient : public QObject
{
    Q_OBJECT

public:
    // The pipe's socket: in $XDG_RUNTIME_DIR, else in /tmp/arcpane-<uid>.
    static QString pipePath();

    explicit KPipeClient(QObject *parent = nullptr);
    ~KPipeClient() override;

    // False when the host cannot be reached; errorText() tells why.
    bool send(const QByteArray &message);
    QString errorText() const;

signals:
    // The reply; empty when the host sent none.
    void finished(const QByteArray &reply);

private:
    void onReadable();
    void finish();

    int fd = -1;
    QSocketNotifier *notifier = nullptr;
    QTimer timeout;
    QByteArray reply;
    QString error;
};
