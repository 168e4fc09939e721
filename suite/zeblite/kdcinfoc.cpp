#include "kdcinfoc.h"

#include "vrx/jsonlog.h"

#include <QJsonObject>

namespace {

const QString logName = QStringLiteral("usage.jsonl");

} // namespace

KDcInfoC::KDcInfoC(QObject *parent) : QObject(parent) { }

bool KDcInfoC::postGeneralEvent(const QString &event, const QMap<QString, QString> &fields, int,
                                int, int)
{
    QJsonObject fieldObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        fieldObject.insert(it.key(), it.value());
    return vrx::jsonlog::append(logName,
                                {
                                    {QStringLiteral("event"), event},
                                    {QStringLiteral("fields"), fieldObject},
                                });
}

QString KDcInfoC::logPath()
{
    return vrx::jsonlog::path(logName);
}
