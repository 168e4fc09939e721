#include "kcoreapplication.h"

#include "kaccountsdkproxy.h"
#include "kdcinfoc.h"
#include "kdomainmgr.h"
#include "vrx/dirs.h"
#include "vrx/kapptranslators.h"

KCoreApplication::KCoreApplication(int &argc, char **argv, const QString &appName,
                                   const QString &organization, const QString &version,
                                   bool quitOnLastWindowClosed)
    : QApplication(argc, argv), m_dcInfo(new KDcInfoC(this)), m_domainMgr(new KDomainMgr(this))
{
    setApplicationName(appName);
    setOrganizationName(organization);
    setApplicationVersion(version);
    setQuitOnLastWindowClosed(quitOnLastWindowClosed);
}

KCoreApplication::~KCoreApplication() = default;

KCoreApplication *KCoreApplication::current()
{
    return qobject_cast<KCoreApplication *>(QCoreApplication::instance());
}

vessa::KAccountSdkProxy *KCoreApplication::currentAccountSdk()
{
    const KCoreApplication *app = current();
    return app ? app->getAccountSDK() : nullptr;
}

bool KCoreApplication::setupTranslators(const QStringList &names)
{
    if (!m_translators)
        m_translators = new vrx::KAppTranslators(this);
    return m_translators->installAppTranslations(names);
}

vrx::KAppTranslators *KCoreApplication::translator() const
{
    return m_translators;
}

KDcInfoC *KCoreApplication::getDcInfo() const
{
    return m_dcInfo;
}

vessa::KAccountSdkProxy *KCoreApplication::getAccountSDK() const
{
    const QSettings suite(vrx::dirs::settingsFile(QStringLiteral("suite.ini")),
                          QSettings::IniFormat);
    if (!suite.value(QStringLiteral("account/sdk"), true).toBool())
        return nullptr;
    if (!m_accountSdk)
        m_accountSdk = new vessa::KAccountSdkProxy(const_cast<KCoreApplication *>(this));
    return m_accountSdk;
}

KDomainMgr *KCoreApplication::getDomainMgr() const
{
    return m_domainMgr;
}

KCloudSvrProxy *KCoreApplication::cloudSvrProxy()
{
    return nullptr;
}
