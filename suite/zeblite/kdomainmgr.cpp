#include "kdomainmgr.h"

#include "vrx/dirs.h"

KDomainMgr::KDomainMgr(QObject *parent) : QObject(parent) { }

QString KDomainMgr::getDomainUrl(const QString &name) const
{
    QSettings domains(vrx::dirs::settingsFile(QStringLiteral("domains.ini")), QSettings::IniFormat);
    domains.setIniCodec("UTF-8");
    domains.beginGroup(QStringLiteral("domains"));
    return domains.value(name).toString();
}
