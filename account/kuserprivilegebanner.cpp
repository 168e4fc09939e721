/*
 * Feeds one configuration item to a picture button and its hover bubble, and decides when the
 * bubble opens and closes. applyCorvelItem stores the material key before anything is shown,
 * because the reports and both element records carry it. Entering the button starts a delayed
 * check that may pop the bubble; leaving the button or the bubble starts a shorter one that may
 * hide it. Both checks look at the pointer again when the timer fires, so a pointer that merely
 * passes opens nothing.
 */
#include "kuserprivilegebanner.h"

#include "corvelconfig.h"
#include "corveljson.h"
#include "corvelreports.h"
#include "klitestyle.h"
#include "kuserprivilegebutton.h"
#include "kuserprivilegetoast.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

namespace {
const QString location = QStringLiteral("avatar");
} // namespace

KUserPrivilegeBanner::KUserPrivilegeBanner(QWidget *parent) : QWidget(parent)
{
    button = new KUserPrivilegeButton(this);
    button->setFixedSize(KLiteStyle::dpiScaledSize(64, 24));
    button->setAlignment(Qt::AlignCenter);
    button->setCursor(Qt::PointingHandCursor);
    toast = new KUserPrivilegeToast(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    initConnections();
}

KUserPrivilegeBanner::~KUserPrivilegeBanner() = default;

void KUserPrivilegeBanner::initConnections()
{
    connect(button, &KUserPrivilegeButton::clicked, this,
            &KUserPrivilegeBanner::onPrivilegeBtnClicked);
    connect(button, &KUserPrivilegeButton::sigMouseEnterBtn, this,
            &KUserPrivilegeBanner::onPopToast);
    connect(button, &KUserPrivilegeButton::sigMouseLeaveBtn, this,
            &KUserPrivilegeBanner::onHideToast);
    connect(toast, &KUserPrivilegeToast::clicked, this,
            &KUserPrivilegeBanner::onPrivilegeToastClicked);
    connect(toast, &KUserPrivilegeToast::sigLeaveToast, this, &KUserPrivilegeBanner::onHideToast);
}

void KUserPrivilegeBanner::applyCorvelItem(const QJsonObject &item)
{
    hide();
    const QJsonObject card = item.value(QLatin1String("mian_card")).toObject();
    if (card.isEmpty())
        return;
    mkKey = item.value(QLatin1String("mk_key")).toString();
    if (mkKey.isEmpty())
        return;
    // Needs mkKey already set, since show() can run showEvent, which reports with it. The hide()
    // at the top makes a new item under a visible parent give a fresh show event.
    show();
    parseMainButton(card.value(QLatin1String("syn_main_button")).toObject());
    parseTextLink(card.value(QLatin1String("text_link")).toObject());
}

void KUserPrivilegeBanner::parseMainButton(const QJsonObject &object)
{
    if (!button)
        return;
    button->resetButton();
    if (object.isEmpty() || mkKey.isEmpty())
        return;
    CorvelConfig record;
    record.mkKey = mkKey;
    corveljson::readBadgeAction(object, record);
    const QJsonObject pictures = object.value(QLatin1String("sub_material_button")).toObject();
    if (pictures.isEmpty())
        return;
    // The order click, hover, normal must match the card's advertising button, as both end in
    // createStateIcon. A missing picture adds an empty string, so the record still gets three
    // keys.
    for (const char *key :
         {"syn_button_light_click", "syn_button_light_hover", "syn_button_light_normal"})
        record.materialKeys.append(pictures.value(QLatin1String(key)).toString());
    button->setConfig(record);
}

void KUserPrivilegeBanner::parseTextLink(const QJsonObject &object)
{
    if (!toast)
        return;
    // Cleared before the checks, so an item without a text link cannot leave the previous text to
    // pop up.
    toast->clearContent();
    if (object.isEmpty() || mkKey.isEmpty())
        return;
    CorvelConfig record;
    record.mkKey = mkKey;
    corveljson::readBadgeAction(object, record);
    record.text = object.value(QLatin1String("normalText")).toString();
    if (record.text.isEmpty())
        return;
    record.textColor = object.value(QLatin1String("color")).toString();
    toast->setConfig(record);
}

void KUserPrivilegeBanner::onPopToast()
{
    if (!button || !button->isVisible())
        return;
    if (!toast || !toast->hasContent() || toast->isVisible())
        return;
    // The banner may be destroyed within the 300 ms; the guard is then null and the check is
    // skipped.
    QPointer<KUserPrivilegeBanner> guard(this);
    QTimer::singleShot(300, [guard] {
        if (guard)
            guard->popToastIfHovered();
    });
}

void KUserPrivilegeBanner::popToastIfHovered()
{
    if (!button || !toast)
        return;
    if (!button->underMouse() && !toast->underMouse())
        return;
    QPoint anchor = mapToGlobal(button->geometry().center());
    // At scale 1 a 64 x 24 button at the screen origin has its centre at (31, 11), so the bubble's
    // window starts at y 27, a little below the button's last row 23.
    anchor.setY(int(anchor.y() + KLiteStyle::dpiScaled(16)));
    toast->popupAt(anchor);
}

void KUserPrivilegeBanner::onHideToast()
{
    if (!toast)
        return;
    QPointer<KUserPrivilegeBanner> guard(this);
    // The 100 ms let the pointer cross the gap between button and bubble without the bubble
    // closing.
    QTimer::singleShot(100, [guard] {
        if (guard)
            guard->hideToastUnlessHovered();
    });
}

void KUserPrivilegeBanner::hideToastUnlessHovered()
{
    if (button && button->globalRect().contains(QCursor::pos()))
        return;
    if (!toast || toast->underMouse())
        return;
    toast->hide();
}

void KUserPrivilegeBanner::onPrivilegeBtnClicked()
{
    // The button connected its own click slot in its constructor, before this one, so its action
    // has already run when the report goes out.
    reportCorvelClick(corvelMembershipPosition, mkKey, location,
                      QStringLiteral("avatar_main_button"));
    if (toast && toast->isVisible())
        toast->hide();
}

void KUserPrivilegeBanner::onPrivilegeToastClicked()
{
    reportCorvelClick(corvelMembershipPosition, mkKey, location,
                      QStringLiteral("avatar_hover_button"));
}

void KUserPrivilegeBanner::showEvent(QShowEvent *event)
{
    reportCorvelShow(corvelMembershipPosition, mkKey, location);
    QWidget::showEvent(event);
}
