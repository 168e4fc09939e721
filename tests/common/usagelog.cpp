/*
 * Loads usage events from a log of JSON lines and picks out the actions of one kind of event.
 */
#include "usagelog.h"

#include "jsonlines.h"

QList<QJsonObject> readUsageLog(const QString &path)
{
    return readJsonLines(path);
}

QStringList usageActions(const QList<QJsonObject> &events)
{
    QStringList actions;
    for (const QJsonObject &event : events) {
        // A matching event without an action still adds an empty string, so the list has one entry
        // per matching event.
        if (event.value(QLatin1String("event")).toString() == QLatin1String("unzipfile_op"))
            actions.append(event.value(QLatin1String("fields"))
                               .toObject()
                               .value(QLatin1String("action"))
                               .toString());
    }
    return actions;
}
