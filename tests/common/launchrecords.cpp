/*
 * Reads launch records as JSON objects, one per line, and takes program and arguments from their
 * "argv" array.
 */
#include "launchrecords.h"

#include "jsonlines.h"

#include <QDir>
#include <QJsonArray>

namespace {

QStringList texts(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list << value.toString();
    return list;
}

} // namespace

QList<QJsonObject> readLaunchRecords(const QString &path)
{
    return readJsonLines(path);
}

QStringList recordArguments(const QJsonObject &record)
{
    // The array ["tool", "-a", "b"] gives "-a" and "b"; a record without "argv" gives an empty
    // list.
    return texts(record.value(QLatin1String("argv")).toArray()).mid(1);
}

QString recordProgram(const QJsonObject &record)
{
    // Needs a record with a non-empty "argv", since first() must not be called on an empty array.
    return record.value(QLatin1String("argv")).toArray().first().toString();
}

QList<QJsonObject> loggedLaunches()
{
    return readJsonLines(
        QDir(qEnvironmentVariable("ARCPANE_HOME")).filePath(QStringLiteral("logs/launch.jsonl")));
}
