#pragma once

#include <QApplication>
#include <QPointer>

class KCloudSvrProxy;
class KDcInfoC;
class KDomainMgr;
namespace vessa {
class KAccountSdkProxy;
}
namespace vrx {
class KAppTranslators;
}

// The suite's application: names, translations and the suite services.
class KCoreApplication : public QApplication
{
    Q_OBJECT
public:
    // argc and argv must outlive the application.
    KCoreApplication(int &argc, char **argv, const QString &appName, const QString &organization,
                     const QString &version, bool quitOnLastWindowClosed);
    ~KCoreApplication() override;

    // The running application when it is the suite's, else null.
    static KCoreApplication *current();
    // The account SDK of the running suite application; null without one (getAccountSDK).
    static vessa::KAccountSdkProxy *currentAccountSdk();

    // Creates the translator object and installs the application translations of names.
    bool setupTranslators(const QStringList &names);
    // Null until setupTranslators has run.
    vrx::KAppTranslators *translator() const;
    KDcInfoC *getDcInfo() const;
    // The account SDK, created on first use; null while [account] sdk=false in the user's
    // suite.ini turns it off.
    vessa::KAccountSdkProxy *getAccountSDK() const;
    KDomainMgr *getDomainMgr() const;
    // The cloud-service proxy; none here, applications that offer one override this.
    virtual KCloudSvrProxy *cloudSvrProxy();

private:
    QPointer<vrx::KAppTranslators> m_translators;
    QPointer<KDcInfoC> m_dcInfo;
    QPointer<KDomainMgr> m_domainMgr;
    mutable QPointer<vessa::KAccountSdkProxy> m_accountSdk;
};
