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

bool append(const QString &name, QJsonObject record)
{
    record.insert(QStringLiteral("time"),
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile log(file);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return log.write(line) == line.size();
}

} // namespace vrx::jsonlog
