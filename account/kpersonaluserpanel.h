#pragma once

#include "klitecard.h"

#include <QJsonObject>

class KLiteLabel;
class KUserCircleAvatarWidget;
class KUserCloudSpaceWidget;
class KUserPrivilegeCard;
class QHBoxLayout;
class QVBoxLayout;

// The pop-up panel of a personal account: avatar, nickname and user id, the membership card
// (under the banner switch), the cloud-space row, and the account items.
class KPersonalUserPanel : public KLiteCard
{
    Q_OBJECT
public:
    explicit KPersonalUserPanel(QWidget *parent = nullptr);
    ~KPersonalUserPanel() override;

    void refreshUserInfo();
    void updatePrivilegeInfo(const QJsonObject &item);

    void onClickMyCloudService();
    void onClickSwitchAccount();
    void onClickLogout();

private:
    void initUi();
    QHBoxLayout *createHeaderLayout();
    KLiteWidget *createItemWidget();

    QVBoxLayout *layout = nullptr;
    KUserCircleAvatarWidget *avatar = nullptr;
    KLiteLabel *nameLabel = nullptr;
    KLiteLabel *userIdLabel = nullptr;
    KUserPrivilegeCard *privilegeCard = nullptr;
    KUserCloudSpaceWidget *cloudSpaceWidget = nullptr;
};
