#include "usagelog.h"

#include <QFile>
#include <QJsonDocument>

QList<QJsonObject> readUsageLog(const QString &path)
{
    QFile log(path);
    QList<QJsonObject> events;
    if (!log.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (!line.isEmpty())
            events.append(QJsonDocument::fromJson(line).object());
    }
    return events;
}

QStringList usageActions(const QList<QJsonObject> &events)
{
    QStringList actions;
    for (const QJsonObject &event : events) {
        if (event.value(QLatin1String("event")).toString() == QLatin1String("unzipfile_op"))
            actions.append(event.value(QLatin1String("fields"))
                               .toObject()
                               .value(QLatin1String("action"))
                               .toString());
    }
    return actions;
}
