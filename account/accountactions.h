#pragma once

#include <QString>

namespace vessa {
class IAccount;
}

// The account functions of the account area. GUI thread only; without the application object
// or the account SDK they do nothing, and no outside result is reported.

// The current account of the account SDK; null without one.
vessa::IAccount *currentAccount();
bool isAccountLoggedIn();
// Account type 1.
bool isPersonalAccount();
// Account type 2.
bool isEnterpriseAccount();

// Opens the cloud-service landing page in the suite's page browser.
void openMyCloudService();

void switchAccount();
// Only when no account is logged in.
void silentAutoLogin();
void loginAccount();
// Only when an account is logged in.
void logoutAccount();
