#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// Follows a usage log as it grows: each call returns the events appended since the last call;
// a line still being written waits for the next call.
class KUsageLogTail
{
public:
    explicit KUsageLogTail(const QString &path);

    QList<QJsonObject> readNew();

private:
    QString path;
    qint64 offset = 0;
};
