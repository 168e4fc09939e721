#include "vrx/jsonlog.h"

#include "vrx/dirs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace vrx::jsonlog {

QString path(const QString &name)
{
    return dirs::halvaneHome() + QStringLiteral("/logs/") + name;
}

bool appendRecord(const QString &path, QJsonObject record)
{
    record.insert(QStringLiteral("time"),
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return log.write(line) == line.size();
}

bool append(const QString &name, const QJsonObject &record)
{
    return appendRecord(path(name), record);
}

} // namespace vrx::jsonlog
