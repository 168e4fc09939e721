/*
 * Reads the log from the kept offset and parses the complete lines found there.
 */
#include "kusagelogtail.h"

#include "jsonlines.h"

#include <QFile>

KUsageLogTail::KUsageLogTail(const QString &path) : path(path) { }

QList<QJsonObject> KUsageLogTail::readNew()
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly) || !log.seek(offset))
        return {};
    const QByteArray bytes = log.readAll();
    const int end = bytes.lastIndexOf('\n') + 1;
    // Without a newline, end is -1 + 1 = 0, so the offset stays and the partial line is read
    // again.
    offset += end;
    return parseJsonLines(bytes.left(end));
}
