#pragma once

#include "klitecard.h"

class KLiteLabel;
class KUserCircleAvatarWidget;
class QHBoxLayout;
class QVBoxLayout;

// The pop-up panel of an enterprise account: the avatar with the enterprise halo and badge,
// which opens the user centre, the nickname and the account's description, and the account
// items.
class KEnterpriseUserPanel : public KLiteCard
{
    Q_OBJECT
public:
    explicit KEnterpriseUserPanel(QWidget *parent = nullptr);
    ~KEnterpriseUserPanel() override;

    void refreshUserInfo();

public slots:
    void onClickSwitchAccount();
    void onClickLogout();
    void onShowUserCenter();

private:
    QHBoxLayout *createHeaderLayout();
    KLiteWidget *createItemWidget();

    QVBoxLayout *layout = nullptr;
    KUserCircleAvatarWidget *avatar = nullptr;
    KLiteLabel *nameLabel = nullptr;
    KLiteLabel *infoLabel = nullptr;
};
