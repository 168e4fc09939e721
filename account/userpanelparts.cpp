/*
 * Builds the common frame of the user panels and refreshes their header. A panel is set up with
 * initUserPanel(), whose layout takes the header row and the item list; refreshUserPanelHeader()
 * later fills in the current account's data.
 */
#include "userpanelparts.h"

#include "accountactions.h"
#include "iaccount.h"
#include "klitecard.h"
#include "klitelabel.h"
#include "klitewidget.h"
#include "kusercircleavatarwidget.h"

#include <QBoxLayout>

namespace {

KLiteLabel *createHeaderLabel(QWidget *panel)
{
    auto *label = new KLiteLabel(panel, {});
    label->applyThemeClass(QStringLiteral("KPreviewLabel"), false);
    label->setFixedHeight(KLiteStyle::dpiScaledInt(22.0));
    return label;
}

} // namespace

QVBoxLayout *initUserPanel(KLiteCard *panel)
{
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    // The widths depend on each other: 340 less the side margins of 32 each leaves 276 for the
    // item list, and its own margins of 8 each leave 260, the width of an item button. Change them
    // together.
    panel->setFixedWidth(KLiteStyle::dpiScaledInt(340.0));
    panel->applyThemeClass(QStringLiteral("KUserPanel"), false);
    auto *layout = new QVBoxLayout(panel);
    layout->setSpacing(KLiteStyle::dpiScaledInt(8.0));
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(32, 26, 32, 38));
    return layout;
}

QHBoxLayout *createUserPanelHeader(QWidget *panel, KUserCircleAvatarWidget **avatar,
                                   KLiteLabel **nameLabel, KLiteLabel **secondLabel)
{
    // The row has no parent yet, so the caller must add it to a layout, which then owns it. The
    // avatar and labels already belong to panel.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(KLiteStyle::dpiScaledInt(8.0));
    *avatar = new KUserCircleAvatarWidget(panel);
    (*avatar)->setSizes(KLiteStyle::dpiScaledSize(48, 48), KLiteStyle::dpiScaledSize(40, 40),
                        KLiteStyle::dpiScaledSize(24, 24));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    *nameLabel = createHeaderLabel(panel);
    *secondLabel = createHeaderLabel(panel);
    column->addWidget(*nameLabel);
    column->addWidget(*secondLabel);
    row->addWidget(*avatar);
    row->addLayout(column);
    // The stretch takes the spare width and keeps avatar and names at the left.
    row->addStretch();
    return row;
}

KLiteWidget *createUserPanelItemList(QWidget *panel, const QList<KLiteButton *> &buttons)
{
    auto *list = new KLiteWidget(panel, {});
    list->applyThemeClass(QStringLiteral("KUserPanel_ItemWidget"), false);
    list->setFixedWidth(KLiteStyle::dpiScaledInt(276.0));
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 8, 8, 8));
    layout->setSpacing(KLiteStyle::dpiScaledInt(4.0));
    // Adding a button to this layout makes list its parent instead of the panel it was created on;
    // its click connection to the panel is unaffected.
    for (KLiteButton *button : buttons)
        layout->addWidget(button);
    return list;
}

const vessa::IAccount *refreshUserPanelHeader(KUserCircleAvatarWidget *avatar,
                                              KLiteLabel *nameLabel)
{
    if (avatar)
        avatar->updateAvatar();
    const vessa::IAccount *account = currentAccount();
    // The second label isn't touched here; the returned account lets the caller fill it.
    if (account && nameLabel)
        nameLabel->setText(account->userInfo().nickName);
    return account;
}
