#pragma once

#include <QObject>
#include <QString>

// The suite's service addresses: [domains] <name>=<base URL> in <home>/settings/domains.ini.
class KDomainMgr : public QObject
{
    Q_OBJECT
public:
    explicit KDomainMgr(QObject *parent = nullptr);

    // The base URL of the service; empty when none is configured.
    QString getDomainUrl(const QString &name) const;
};
