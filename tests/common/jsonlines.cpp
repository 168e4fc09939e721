/*
 * Reads the file whole and parses its non-blank lines one by one.
 */
#include "jsonlines.h"

#include <QFile>
#include <QJsonDocument>

QList<QJsonObject> readJsonLines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> objects;
    if (!file.open(QIODevice::ReadOnly))
        return objects;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // A line that is no JSON object still adds an empty one.
        if (!line.trimmed().isEmpty())
            objects.append(QJsonDocument::fromJson(line).object());
    }
    return objects;
}
