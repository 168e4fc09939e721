#pragma once

#include "klitebutton.h"
#include "klitestyle.h"

#include <QList>

class KLiteCard;
class KLiteLabel;
class KLiteWidget;
class KUserCircleAvatarWidget;
class QHBoxLayout;
class QVBoxLayout;
namespace vessa {
class IAccount;
}

// The parts that the personal and the enterprise user panels share.

// An item button of a panel's list that runs member of the panel when clicked.
template<class Panel>
KLiteButton *createUserPanelItemButton(Panel *panel, const QString &text, void (Panel::*member)())
{
    auto *button = new KLiteButton(panel, KLiteButton::CustomSize);
    button->setFixedSize(KLiteStyle::dpiScaledSize(260, 36));
    button->applyThemeClass(QStringLiteral("KUserPanel_ItemBtn"), false);
    button->setText(text);
    button->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 6, 8, 6));
    button->setAlignment(Qt::AlignLeft);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &KLiteButton::clicked, panel, member);
    return button;
}

// Makes panel a translucent frameless pop-up of the panel width and look, and returns its
// vertical layout.
QVBoxLayout *initUserPanel(KLiteCard *panel);

// The header row: the large avatar beside a column of the name and a second label, all
// created on panel.
QHBoxLayout *createUserPanelHeader(QWidget *panel, KUserCircleAvatarWidget **avatar,
                                   KLiteLabel **nameLabel, KLiteLabel **secondLabel);

// The list widget of the panel's item buttons, in order.
KLiteWidget *createUserPanelItemList(QWidget *panel, const QList<KLiteButton *> &buttons);

// Reloads the avatar and shows the nickname of the current account; the account, or null
// when there is none (the name is then left as it was).
const vessa::IAccount *refreshUserPanelHeader(KUserCircleAvatarWidget *avatar,
                                              KLiteLabel *nameLabel);
