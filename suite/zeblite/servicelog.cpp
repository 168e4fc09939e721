#include "servicelog.h"

#include "vrx/dirs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace zeblite {

QString serviceLogPath(const QString &name)
{
    return vrx::dirs::halvaneHome() + QStringLiteral("/logs/") + name;
}

bool appendServiceLog(const QString &name, QJsonObject record)
{
    record.insert(QStringLiteral("time"),
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    const QString path = serviceLogPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return log.write(line) == line.size();
}

} // namespace zeblite
