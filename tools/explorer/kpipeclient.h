#pragma once

#include "wintypes.h"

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
    explicit KPipeClient(QObject *parent = nullptr);
    ~KPipeClient() override;

    // False when the host cannot be reached within 3 seconds or the message not sent.
    bool send(const QByteArray &message);

signals:
    // The reply; empty when the host sent none.
    void finished(const QByteArray &reply);

private:
    void onReadable();
    void finish();

    HANDLE pipe = INVALID_HANDLE_VALUE;
    QSocketNotifier *notifier = nullptr;
    QTimer timeout;
    QByteArray reply;
};
