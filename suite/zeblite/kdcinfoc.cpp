#include "kdcinfoc.h"

#include "vrx/dirs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

KDcInfoC::KDcInfoC(QObject *parent) : QObject(parent) { }

bool KDcInfoC::postGeneralEvent(const QString &event, const QMap<QString, QString> &fields, int,
                                int, int)
{
    QJsonObject fieldObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        fieldObject.insert(it.key(), it.value());
    const QJsonObject record{
        {QStringLiteral("event"), event},
        {QStringLiteral("fields"), fieldObject},
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
    };
    const QString path = logPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return log.write(line) == line.size();
}

QString KDcInfoC::logPath()
{
    return vrx::dirs::halvaneHome() + QStringLiteral("/logs/usage.jsonl");
}
