/*
 * Builds a card from a header row and a list of two account items, using the shared user panel
 * helpers. The header helper stores the widgets it makes in the members, which refreshUserInfo
 * later fills from the current account. The items go to the account functions, while the avatar
 * starts a separate program for the user centre.
 */
#include "kenterpriseuserpanel.h"

#include "accountactions.h"
#include "iaccount.h"
#include "klitelabel.h"
#include "kusercircleavatarwidget.h"
#include "startprocess.h"
#include "userpanelparts.h"
#include "vrx/dirs.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QIcon>

KEnterpriseUserPanel::KEnterpriseUserPanel(QWidget *parent) : KLiteCard(parent)
{
    layout = initUserPanel(this);
    layout->addLayout(createHeaderLayout());
    layout->addWidget(createItemWidget());
}

KEnterpriseUserPanel::~KEnterpriseUserPanel() = default;

QHBoxLayout *KEnterpriseUserPanel::createHeaderLayout()
{
    // Sets avatar and both labels through the pointers, so it has to run before the avatar is used
    // below.
    QHBoxLayout *row = createUserPanelHeader(this, &avatar, &nameLabel, &infoLabel);
    avatar->setHaloAndBadge(
        QIcon(QStringLiteral(":/icons_svg/preview_enterprisehalo.svg"))
            .pixmap(KLiteStyle::dpiScaledSize(48, 48), QIcon::Normal, QIcon::Off),
        QIcon(QStringLiteral(":/icons_svg/preview_enterprisebadge.svg"))
            .pixmap(KLiteStyle::dpiScaledSize(24, 24), QIcon::Normal, QIcon::Off));
    connect(avatar, &KUserCircleAvatarWidget::clicked, this,
            &KEnterpriseUserPanel::onShowUserCenter);
    return row;
}

KLiteWidget *KEnterpriseUserPanel::createItemWidget()
{
    return createUserPanelItemList(
        this,
        {
            createUserPanelItemButton(this, tr("Switch Account"),
                                      &KEnterpriseUserPanel::onClickSwitchAccount),
            createUserPanelItemButton(this, tr("Sign Out"), &KEnterpriseUserPanel::onClickLogout),
        });
}

void KEnterpriseUserPanel::refreshUserInfo()
{
    // Without an account the description keeps its previous text.
    const vessa::IAccount *account = refreshUserPanelHeader(avatar, nameLabel);
    if (account && infoLabel)
        infoLabel->setText(account->descriptionText());
}

void KEnterpriseUserPanel::onClickSwitchAccount()
{
    // The panel hides whether or not a request went out, since switchAccount reports nothing back.
    switchAccount();
    hide();
}

void KEnterpriseUserPanel::onClickLogout()
{
    logoutAccount();
    hide();
}

void KEnterpriseUserPanel::onShowUserCenter()
{
    const QString exe = vrx::dirs::compactLaunchExePath();
    // With no program to start the panel stays open; isFile also refuses a path that names a
    // directory.
    if (exe.isEmpty() || !QFileInfo(exe).isFile())
        return;
    const QString url
        = QStringLiteral("plugin://pageUserCenter?") + QStringLiteral("method=redirectUrl");
    zeblite::startProcess(exe, QStringLiteral("/meridian %1 /:showtofront").arg(url));
    hide();
}
