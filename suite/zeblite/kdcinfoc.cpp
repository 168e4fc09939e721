#include "kdcinfoc.h"

#include "vrx/dirs.h"
#include "vrx/jsonlog.h"

KDcInfoC::KDcInfoC(QObject *parent) : QObject(parent) { }

bool KDcInfoC::postGeneralEvent(const QString &event, const QMap<QString, QString> &fields, int,
                                int, int)
{
    QJsonObject fieldObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        fieldObject.insert(it.key(), it.value());
    return vrx::jsonlog::appendRecord(
        logPath(), {{QStringLiteral("event"), event}, {QStringLiteral("fields"), fieldObject}});
}

QString KDcInfoC::logPath()
{
    return vrx::dirs::halvaneHome() + QStringLiteral("/logs/usage.jsonl");
}
