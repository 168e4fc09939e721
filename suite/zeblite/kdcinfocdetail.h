#pragma once

#include <QString>

// The client's identity in usage reports.
class KDcInfoCDetail
{
public:
    // The distribution channel: [dc] mc of the system-scope suite.ini; empty when unset.
    static QString getMC();
    // This user's install id: [dc] guid of <home>/settings/suite.ini, created on first use.
    static QString getGuid();
    // A machine id for this suite only: HMAC-SHA256 of /etc/machine-id, hex; empty without it.
    static QString getHdid2();
    // The application's version.
    static QString getVersion();
};
