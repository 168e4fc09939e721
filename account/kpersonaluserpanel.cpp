/*
 * Stacks the header, an optional membership card, the cloud-space row and the account items in one
 * card. Account data reaches the header through refreshUserInfo, and the membership configuration
 * reaches the avatar and the card through updatePrivilegeInfo. The child widgets know nothing of
 * the panel: they emit a signal, which is connected to its hide slot.
 */
#include "kpersonaluserpanel.h"

#include "accountactions.h"
#include "iaccount.h"
#include "klitelabel.h"
#include "kusercircleavatarwidget.h"
#include "kusercloudspacewidget.h"
#include "kuserprivilegecard.h"
#include "userpanelparts.h"
#include "vrx/tolm.h"

#include <QBoxLayout>

KPersonalUserPanel::KPersonalUserPanel(QWidget *parent) : KLiteCard(parent)
{
    initUi();
}

KPersonalUserPanel::~KPersonalUserPanel() = default;

void KPersonalUserPanel::initUi()
{
    layout = initUserPanel(this);
    layout->addLayout(createHeaderLayout());
    // The switch is read once, while the panel is built. When it is off, privilegeCard stays null
    // for the panel's lifetime and must be tested before use.
    if (vrx::tolm::boolValue(QStringLiteral("ArcPaneMode"), QStringLiteral("showCorvelBanner"),
                             nullptr)) {
        privilegeCard = new KUserPrivilegeCard(this);
        // Starts hidden; this class passes it data but does not show it itself.
        privilegeCard->hide();
        connect(privilegeCard, &KUserPrivilegeCard::hidePanel, this, &QWidget::hide);
        layout->addWidget(privilegeCard);
    }
    cloudSpaceWidget = new KUserCloudSpaceWidget(this);
    connect(cloudSpaceWidget, &KUserCloudSpaceWidget::hidePanel, this, &QWidget::hide);
    layout->addWidget(cloudSpaceWidget);
    layout->addWidget(createItemWidget());
}

QHBoxLayout *KPersonalUserPanel::createHeaderLayout()
{
    QHBoxLayout *row = createUserPanelHeader(this, &avatar, &nameLabel, &userIdLabel);
    // The avatar emits clicked before it runs its configured action, so the panel is hidden by the
    // time that action starts.
    connect(avatar, &KUserCircleAvatarWidget::clicked, this, &QWidget::hide);
    return row;
}

KLiteWidget *KPersonalUserPanel::createItemWidget()
{
    return createUserPanelItemList(
        this,
        {
            createUserPanelItemButton(this, tr("My Cloud Service"),
                                      &KPersonalUserPanel::onClickMyCloudService),
            createUserPanelItemButton(this, tr("Switch Account"),
                                      &KPersonalUserPanel::onClickSwitchAccount),
            createUserPanelItemButton(this, tr("Sign Out"), &KPersonalUserPanel::onClickLogout),
        });
}

void KPersonalUserPanel::refreshUserInfo()
{
    // Without an account the label keeps the id shown before.
    const vessa::IAccount *account = refreshUserPanelHeader(avatar, nameLabel);
    if (account && userIdLabel)
        userIdLabel->setText(tr("User ID: ") + account->userInfo().userId);
}

void KPersonalUserPanel::updatePrivilegeInfo(const QJsonObject &item)
{
    if (avatar)
        avatar->setUserInfoCorvelCfg(item);
    // Null when the banner switch was off; the avatar still gets its configuration.
    if (privilegeCard)
        privilegeCard->updateCorvelCfg(item);
}

void KPersonalUserPanel::onClickMyCloudService()
{
    openMyCloudService();
    hide();
}

void KPersonalUserPanel::onClickSwitchAccount()
{
    switchAccount();
    hide();
}

void KPersonalUserPanel::onClickLogout()
{
    logoutAccount();
    hide();
}
