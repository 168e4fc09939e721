/*
 * Free functions that ask the account SDK about the current account and hand it switch, sign-in
 * and sign-out requests. Nothing is cached: proxy and account are looked up again on each call, so
 * an answer holds only for that moment. A lookup that gives null ends the call quietly, with null,
 * false or no action. Both login functions stop when an account is logged in already, and the
 * logout function stops when none is.
 */
#include "accountactions.h"

#include "kaccountsdkproxy.h"
#include "kcoreapplication.h"
#include "kdomainmgr.h"
#include "pagebrowserlaunch.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace {

// The login and logout requests differ in their detail and in the modal flag.
QVariantMap accountRequest(vessa::KAccountSdkProxy *sdk, const QString &detail)
{
    // A confirm id is generated for each request. The proxy is used without a test, so callers
    // must have ruled out null.
    return {
        {QStringLiteral("src"), QStringLiteral("arcpane")},
        {QStringLiteral("bizSrcDetail"), detail},
        {QStringLiteral("confirmId"), sdk->generateConfirmId()},
    };
}

} // namespace

vessa::IAccount *currentAccount()
{
    vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk();
    return sdk ? sdk->getAccount(QString()) : nullptr;
}

bool isAccountLoggedIn()
{
    const vessa::IAccount *account = currentAccount();
    return account && account->isLoggedIn();
}

bool isPersonalAccount()
{
    const vessa::IAccount *account = currentAccount();
    // Without an account this and isEnterpriseAccount are both false, so false here does not imply
    // an enterprise account.
    return account && account->accountType() == 1;
}

bool isEnterpriseAccount()
{
    const vessa::IAccount *account = currentAccount();
    return account && account->accountType() == 2;
}

void openMyCloudService()
{
    KCoreApplication *app = KCoreApplication::current();
    // A missing application gives a null manager as well, so the one test below covers both.
    const KDomainMgr *domains = app ? app->getDomainMgr() : nullptr;
    if (!domains)
        return;
    // Never with the application name, in any mode.
    openPageBrowser(domains->getDomainUrl(QStringLiteral("personalact"))
                        + QStringLiteral("/online-repo/cloud-landing-pages/index.html"
                                         "?source=arcpane&component=arcpane"),
                    false, QString());
}

void switchAccount()
{
    vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk();
    vessa::IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    // Null is passed on from step to step, so testing the switcher also covers the proxy and the
    // service.
    vessa::IAccountSwitcher *switcher = service ? service->accountSwitcher() : nullptr;
    if (!switcher)
        return;
    switcher->switchAccount({
        {QStringLiteral("source"), QStringLiteral("arcpane")},
        {QStringLiteral("targetWId"), QString()},
        {QStringLiteral("bShowModal"), false},
    });
}

void silentAutoLogin()
{
    if (isAccountLoggedIn())
        return;
    if (vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk())
        sdk->login({{QStringLiteral("bAutoLogin"), true}, {QStringLiteral("bSlient"), true}});
}

void loginAccount()
{
    if (isAccountLoggedIn())
        return;
    vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk();
    if (!sdk)
        return;
    QVariantMap request = accountRequest(sdk, QStringLiteral("arcpane_login"));
    request.insert(QStringLiteral("bShowModal"), false);
    sdk->login(request);
}

void logoutAccount()
{
    if (!isAccountLoggedIn())
        return;
    if (vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk())
        sdk->logout(accountRequest(sdk, QStringLiteral("arcpane_logout")));
}
