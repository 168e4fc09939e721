#include "kaccount.h"

namespace vessa {

KAccount::KAccount(const KAccountState::Account &record) : m_record(record) { }

void KAccount::setRecord(const KAccountState::Account &record)
{
    m_record = record;
}

UserInfo KAccount::userInfo() const
{
    return {m_record.nickName, m_record.userId, m_record.avatarPath};
}

QString KAccount::descriptionText() const
{
    return m_record.description;
}

bool KAccount::isLoggedIn() const
{
    return m_record.loggedIn;
}

QString KAccount::userId() const
{
    return m_record.userId;
}

int KAccount::accountType() const
{
    return m_record.type;
}

} // namespace vessa
