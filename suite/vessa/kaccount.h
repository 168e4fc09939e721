#pragma once

#include "iaccount.h"
#include "kaccountstate.h"

namespace vessa {

// An account of the store as the SDK hands it out; the proxy keeps it up to date.
class KAccount : public IAccount
{
public:
    explicit KAccount(const KAccountState::Account &record);

    void setRecord(const KAccountState::Account &record);

    UserInfo userInfo() const override;
    QString descriptionText() const override;
    bool isLoggedIn() const override;
    QString userId() const override;
    int accountType() const override;

private:
    KAccountState::Account m_record;
};

} // namespace vessa
