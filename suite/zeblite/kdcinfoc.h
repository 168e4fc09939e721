#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The suite's usage-event service: one compact JSON object per line in
// <home>/logs/usage.jsonl with the keys "event", "fields" and "time" (ISO 8601, UTC).
class KDcInfoC : public QObject
{
    Q_OBJECT
public:
    explicit KDcInfoC(QObject *parent = nullptr);

    // Appends the event in one write; true when it was written. Every event is recorded:
    // the two flags and the probability are accepted as given.
    bool postGeneralEvent(const QString &event, const QMap<QString, QString> &fields, int, int,
                          int);

    static QString logPath();
};
