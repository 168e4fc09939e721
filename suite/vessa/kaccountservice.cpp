#include "kaccountservice.h"

#include "kaccountsdkproxy.h"

namespace vessa {

KAccountService::KAccountService(KAccountSdkProxy *proxy) : m_proxy(proxy) { }

IAccountSwitcher *KAccountService::accountSwitcher()
{
    return this;
}

QString KAccountService::currentAccountId() const
{
    const KAccountState::Account *current = m_proxy->m_state.account(QString());
    return current ? current->id : QString();
}

QStringList KAccountService::accountIds() const
{
    QStringList ids;
    for (const KAccountState::Account &account : m_proxy->m_state.accounts)
        ids.append(account.id);
    return ids;
}

bool KAccountService::canSwitch() const
{
    return m_proxy->m_state.accounts.size() > 1;
}

bool KAccountService::switchAccount(const QVariantMap &request)
{
    return m_proxy->submit(QStringLiteral("switchAccount"), request, [](KAccountState &state) {
        return state.switchTo(state.nextAccountId());
    });
}

} // namespace vessa
