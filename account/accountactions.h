#pragma once

#include <QString>

namespace vessa {
class IAccount;
}

// The account functions and operations reports of the account area and the promotion
// widgets. GUI thread only; without the application object, the account SDK or the service
// they do nothing, and no outside result is reported.

// The current account of the account SDK; null without one.
vessa::IAccount *currentAccount();
bool isAccountLoggedIn();
// Account type 1.
bool isPersonalAccount();
// Account type 2.
bool isEnterpriseAccount();

// Opens the cloud-service landing page in the suite's page browser.
void openMyCloudService();
// Opens url in the suite's page browser when it may be opened, with no application name in
// any mode.
void openPageBrowser(const QString &url);

void reportCorvelClick(const QString &position, const QString &mkKey, const QString &location,
                       const QString &element);
void reportCorvelShow(const QString &position, const QString &mkKey, const QString &location);

void switchAccount();
// Only when no account is logged in.
void silentAutoLogin();
void loginAccount();
// Only when an account is logged in.
void logoutAccount();
