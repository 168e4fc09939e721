/*
 * Turns the delivered picture files into the button's icon and size, and its clicks into the
 * configured action. Each delivery starts from a hidden button without icon, so one without
 * pictures leaves it out of sight. The enter and leave signals let an owner follow the pointer, as
 * the banner does for its bubble.
 */
#include "kuserprivilegebutton.h"

#include "corvelpicture.h"
#include "klitestyle.h"

#include <QFileInfo>

KUserPrivilegeButton::KUserPrivilegeButton(QWidget *parent)
    : KLiteButton(parent, KLiteButton::CustomSize)
{
    connect(this, &KLiteButton::clicked, this, &KUserPrivilegeButton::onButtonClicked,
            Qt::DirectConnection);
}

KUserPrivilegeButton::~KUserPrivilegeButton() = default;

void KUserPrivilegeButton::onButtonClicked()
{
    doAction(this);
}

void KUserPrivilegeButton::resetButton()
{
    hide();
    setIcon(QIcon());
}

void KUserPrivilegeButton::setSizeFromImage(bool on)
{
    sizeFromImage = on;
}

QRect KUserPrivilegeButton::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void KUserPrivilegeButton::requestResources()
{
    requestMaterials(this, corvelMembershipPosition);
}

// A first picture that cannot be read leaves the size as the owner set it: a scaled invalid
// size would fix the button at nothing.
void KUserPrivilegeButton::applyResources()
{
    resetButton();
    if (values.isEmpty())
        return;
    // The size has to be settled first, because the state icon and the icon size below are taken
    // from size().
    if (sizeFromImage) {
        const QString first = values.first();
        const QSize natural
            = QFileInfo::exists(first) ? corvelpicture::pictureSize(first) : QSize();
        if (natural.isValid() && !natural.isEmpty())
            setFixedSize(KLiteStyle::dpiScaledSize(natural));
    }
    // Three values are taken as the click, hover and normal pictures; with another count, two for
    // example, the first alone is used.
    const QIcon icon = values.size() == 3 ? createStateIcon(values, size())
                                          : QIcon(loadPixmap(values.first(), QSize()));
    setIcon(icon);
    setIconSize(size());
    show();
    update();
}

void KUserPrivilegeButton::enterEvent(QEvent *event)
{
    emit sigMouseEnterBtn();
    KLiteButton::enterEvent(event);
    update();
}

void KUserPrivilegeButton::leaveEvent(QEvent *event)
{
    emit sigMouseLeaveBtn();
    KLiteButton::leaveEvent(event);
    update();
}
