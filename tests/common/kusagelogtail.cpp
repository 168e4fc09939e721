#include "kusagelogtail.h"

#include <QFile>
#include <QJsonDocument>

KUsageLogTail::KUsageLogTail(const QString &path) : path(path) { }

QList<QJsonObject> KUsageLogTail::readNew()
{
    QList<QJsonObject> events;
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly) || !log.seek(offset))
        return events;
    const QByteArray bytes = log.readAll();
    const int end = bytes.lastIndexOf('\n') + 1;
    offset += end;
    for (const QByteArray &line : bytes.left(end).split('\n')) {
        if (!line.isEmpty())
            events.append(QJsonDocument::fromJson(line).object());
    }
    return events;
}
