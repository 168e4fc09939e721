#pragma once

#include "iaccount.h"

namespace vessa {

class KAccountSdkProxy;

// The proxy's account service, which is also its switching interface.
class KAccountService : public IAccountService, public IAccountSwitcher
{
public:
    explicit KAccountService(KAccountSdkProxy *proxy);

    IAccountSwitcher *accountSwitcher() override;

    QString currentAccountId() const override;
    QStringList accountIds() const override;
    // True with at least two accounts.
    bool canSwitch() const override;
    // Logs the next account in and makes it current.
    bool switchAccount(const QVariantMap &request) override;

private:
    KAccountSdkProxy *m_proxy;
};

} // namespace vessa
