#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vessa {

// What the account shows of its user; avatarPath is a local file.
struct UserInfo
{
    QString nickName;
    QString userId;
    QString avatarPath;
};

// One account of the SDK. Owned by the SDK proxy: callers never store the pointer.
class IAccount
{
public:
    virtual ~IAccount() = default;
    virtual UserInfo userInfo() const = 0;
    virtual QString descriptionText() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual QString userId() const = 0;
    // 1 personal, 2 enterprise.
    virtual int accountType() const = 0;
};

// Switching between the accounts known to the SDK.
class IAccountSwitcher
{
public:
    virtual ~IAccountSwitcher() = default;
    virtual QString currentAccountId() const = 0;
    virtual QStringList accountIds() const = 0;
    virtual bool canSwitch() const = 0;
    // Asks for the switch; the change is notified on a later pass of the event loop.
    virtual bool switchAccount(const QVariantMap &request) = 0;
};

class IAccountService
{
public:
    virtual ~IAccountService() = default;
    virtual IAccountSwitcher *accountSwitcher() = 0;
};

} // namespace vessa
