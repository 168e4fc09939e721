/*
 * Keeps the account area in step with the login state and pops up the panel that fits the account.
 * Account signals lead to updateUserStatus(), which refreshes label, avatar and banner and drops
 * the configuration once the user id changes. For personal accounts onGetCorvelCfg() fetches a
 * configuration asynchronously; the answer goes to avatar and banner at once, but to the panel
 * when that is next opened, with item and panelConfigPending carrying it there. Two timers open
 * and close the panels by testing where the cursor is.
 */
#include "kuserstatuswidget.h"

#include "accountactions.h"
#include "corvelconfig.h"
#include "iaccount.h"
#include "kaccountsdkproxy.h"
#include "kcoreapplication.h"
#include "kdrawhelper.h"
#include "kenterpriseuserpanel.h"
#include "kliteclickablelabel.h"
#include "klitestyle.h"
#include "kpersonaluserpanel.h"
#include "kusercircleavatarwidget.h"
#include "kuserprivilegebanner.h"
#include "vrx/tolm.h"

#include <QBoxLayout>
#include <QCursor>
#include <QIcon>
#include <QPointer>

namespace {

constexpr int panelDelay = 300;

// QCursor::pos() is global while rect() is local, so the position is mapped first. A null or
// hidden widget counts as not under the cursor, so callers can pass panels unchecked.
bool underCursor(const QWidget *widget)
{
    return widget && widget->isVisible()
        && widget->rect().contains(widget->mapFromGlobal(QCursor::pos()));
}

QPixmap resourcePixmap(const char *name, int size)
{
    return KDrawHelper::loadIcon(QLatin1String(name))
        .pixmap(KLiteStyle::dpiScaledSize(size, size), QIcon::Normal, QIcon::Off);
}

// The user id of the logged-in account; empty when nobody is logged in.
QString loggedInUserId()
{
    const vessa::IAccount *account = currentAccount();
    return account && account->isLoggedIn() ? account->userId() : QString();
}

} // namespace

KUserStatusWidget::KUserStatusWidget(QWidget *parent) : QWidget(parent)
{
    silentAutoLogin();
    initUi();
    initConnections();
    if (isAccountLoggedIn())
        onGetCorvelCfg();
    // Qt calls slots in the order they were connected. On accountInfoReady, updateUserStatus(),
    // connected in initConnections(), therefore drops the previous user's data before
    // onGetCorvelCfg() asks for new data.
    if (vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk()) {
        connect(sdk, &vessa::KAccountSdkProxy::accountInfoReady, this,
                &KUserStatusWidget::onGetCorvelCfg);
        connect(sdk, &vessa::KAccountSdkProxy::privilegeInfoChanged, this,
                &KUserStatusWidget::onGetCorvelCfg);
    }
    updateUserStatus();
}

// Defined here because the header only forward-declares the panel classes, and unique_ptr needs
// the complete types to delete them.
KUserStatusWidget::~KUserStatusWidget() = default;

void KUserStatusWidget::initUi()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(KLiteStyle::dpiScaledInt(4.0));
    avatar = new KUserCircleAvatarWidget(this);
    avatar->setSizes(KLiteStyle::dpiScaledSize(24, 24), KLiteStyle::dpiScaledSize(20, 20),
                     KLiteStyle::dpiScaledSize(12, 12));
    loginLabel = new KLiteClickableLabel(this);
    loginLabel->applyThemeClass(QStringLiteral("KPreviewLabel"), false);
    loginLabel->setText(tr("Login Now"));
    layout->addWidget(avatar);
    layout->addWidget(loginLabel);
    // With the switch off privilegeBanner stays null, which is why its later uses test it.
    if (vrx::tolm::boolValue(QStringLiteral("ArcPaneMode"), QStringLiteral("showCorvelBanner"),
                             nullptr)) {
        privilegeBanner = new KUserPrivilegeBanner(this);
        privilegeBanner->hide();
        layout->addWidget(privilegeBanner);
    }
    // The panels get no parent, which makes them top-level windows; the unique_ptr members own
    // them, while avatar, label and banner belong to this widget.
    personalPanel = std::make_unique<KPersonalUserPanel>();
    personalPanel->hide();
    enterprisePanel = std::make_unique<KEnterpriseUserPanel>();
    enterprisePanel->hide();
}

void KUserStatusWidget::initConnections()
{
    autoShowTimer.setSingleShot(true);
    autoHideTimer.setSingleShot(true);
    connect(avatar, &KUserCircleAvatarWidget::sigMouseEnterAvatar, this,
            &KUserStatusWidget::startAutoShowPanelTimer);
    connect(avatar, &KUserCircleAvatarWidget::sigMouseLeaveAvatar, this,
            &KUserStatusWidget::startAutoHidePanelTimer);
    connect(&autoShowTimer, &QTimer::timeout, this, &KUserStatusWidget::onAutoShowPanelTimeOut);
    connect(&autoHideTimer, &QTimer::timeout, this, &KUserStatusWidget::onAutoHidePanelTimeOut);
    connect(avatar, &KUserCircleAvatarWidget::clicked, this,
            &KUserStatusWidget::onUserAvatarClicked);
    connect(loginLabel, &KLiteClickableLabel::labelClicked, this,
            &KUserStatusWidget::onLoginLabClicked);
    vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk();
    if (!sdk)
        return;
    // SLOT() passes the slot's name as a string, so renaming updateUserStatus() or changing its
    // parameters would still compile but break these two connections at run time.
    sdk->connectToLoginInfoChanged(QString(), this, SLOT(updateUserStatus()));
    sdk->connectToUserInfoChanged(QString(), this, SLOT(updateUserStatus()));
    connect(sdk, &vessa::KAccountSdkProxy::accountInfoReady, this,
            &KUserStatusWidget::updateUserStatus);
    connect(sdk, &vessa::KAccountSdkProxy::currentAccountChanged, this,
            &KUserStatusWidget::updateUserStatus);
}

void KUserStatusWidget::updateUserStatus()
{
    if (!avatar || !loginLabel)
        return;
    const bool loggedIn = isAccountLoggedIn();
    loginLabel->setVisible(!loggedIn);
    avatar->updateAvatar();
    const QString userId = loggedInUserId();
    // The first user seen follows an empty id, so nothing is forgotten then; a switch from one
    // user to another, or a logout, clears the old data.
    if (userId != statusUserId) {
        if (!statusUserId.isEmpty())
            forgetConfiguration();
        statusUserId = userId;
    }
    // A logged-in personal account matches neither branch: its halo, badge and banner stay as the
    // configuration answer or forgetConfiguration() left them.
    if (!loggedIn) {
        avatar->setHaloAndBadge(QPixmap(), QPixmap());
        if (privilegeBanner)
            privilegeBanner->hide();
    } else if (isEnterpriseAccount()) {
        avatar->setHaloAndBadge(resourcePixmap(":/icons_svg/preview_enterprisehalo.svg", 24),
                                resourcePixmap(":/icons_svg/preview_enterprisebadge.svg", 12));
        if (privilegeBanner)
            privilegeBanner->hide();
    }
    update();
    emit updateUserStatusWidth();
}

// Another user (or none) took over: what the previous user's configuration set goes.
void KUserStatusWidget::forgetConfiguration()
{
    // requestPending is left alone: a request still under way for the old user clears it when its
    // answer arrives, and that answer then starts the request for the new user.
    item = QJsonObject();
    panelConfigPending = false;
    avatar->setHaloAndBadge(QPixmap(), QPixmap());
    if (privilegeBanner)
        privilegeBanner->hide();
    if (personalPanel)
        personalPanel->updatePrivilegeInfo(QJsonObject());
}

void KUserStatusWidget::startAutoShowPanelTimer()
{
    // Starting a running timer begins its delay anew, so several enters in quick succession end in
    // one timeout.
    autoShowTimer.start(panelDelay);
}

void KUserStatusWidget::startAutoHidePanelTimer()
{
    autoHideTimer.start(panelDelay);
}

void KUserStatusWidget::onAutoShowPanelTimeOut()
{
    // The cursor may have moved on during the delay, so a brief pass over the avatar opens
    // nothing.
    if (isAccountLoggedIn() && underCursor(avatar))
        showUserPanel();
}

void KUserStatusWidget::onAutoHidePanelTimeOut()
{
    // Works as a poll: while the cursor rests on the avatar or a panel the timer rearms itself, so
    // a panel closes at the first check that finds the cursor elsewhere, without needing leave
    // events from the panels.
    if (underCursor(avatar) || underCursor(personalPanel.get())
        || underCursor(enterprisePanel.get())) {
        autoHideTimer.start(panelDelay);
        return;
    }
    if (personalPanel && personalPanel->isVisible())
        personalPanel->hide();
    if (enterprisePanel && enterprisePanel->isVisible())
        enterprisePanel->hide();
}

void KUserStatusWidget::onUserAvatarClicked()
{
    if (isAccountLoggedIn())
        showUserPanel();
    else
        loginAccount();
}

void KUserStatusWidget::onLoginLabClicked()
{
    loginAccount();
}

void KUserStatusWidget::showUserPanel()
{
    if (!isAccountLoggedIn())
        return;
    KLiteCard *panel = nullptr;
    if (isPersonalAccount()) {
        if (!personalPanel || personalPanel->isVisible())
            return;
        personalPanel->refreshUserInfo();
        // Each received configuration is handed over once, on the next opening; later openings
        // reuse what the panel already has.
        if (panelConfigPending) {
            personalPanel->updatePrivilegeInfo(item);
            panelConfigPending = false;
        }
        panel = personalPanel.get();
    } else if (isEnterpriseAccount()) {
        if (!enterprisePanel || enterprisePanel->isVisible())
            return;
        enterprisePanel->refreshUserInfo();
        panel = enterprisePanel.get();
    } else {
        return;
    }
    // The shadow margins are taken out so that the card's body, not its shadow, lines up with this
    // widget. With the corner at (1000, 40), right and top margins of 20, a width of 340 and no
    // scaling, the panel goes to (680, 24): its body ends at x 1000 and starts at y 44, 4 below
    // the corner.
    const QPoint corner = mapToGlobal(rect().bottomRight());
    const QMargins margins = panel->shadowMargins();
    const int x = corner.x() + margins.right() - panel->width();
    const int y = int(KLiteStyle::dpiScaled(4.0) + (corner.y() - margins.top()));
    panel->move(x, y);
    panel->show();
    panel->raise();
    // Starts the closing poll right away, so a panel opened by a click also closes if the avatar
    // reports no further leave.
    autoHideTimer.start(panelDelay);
}

void KUserStatusWidget::onGetCorvelCfg()
{
    if (!isAccountLoggedIn() || !isPersonalAccount())
        return;
    panelConfigPending = false;
    // One request runs at a time. A call made meanwhile is dropped, and onCorvelCfgReceived()
    // makes up for it if the user has changed.
    if (requestPending)
        return;
    requestPending = true;
    item = QJsonObject();
    // The answer may come after the widget is gone; the guard is null then and the answer is
    // ignored.
    const QPointer<KUserStatusWidget> guard(this);
    const QString requestUserId = loggedInUserId();
    KPrivilegeResource::getCorvelConfigAsync(
        corvelMembershipPosition, QStringLiteral("arcpane"), this,
        [guard, requestUserId](CorvelStatus status, const QList<QJsonObject> &items) {
            if (guard)
                guard->onCorvelCfgReceived(status, items, requestUserId);
        },
        false, 500, QVariantMap(), true);
}

void KUserStatusWidget::onCorvelCfgReceived(CorvelStatus status, const QList<QJsonObject> &items,
                                            const QString &requestUserId)
{
    // Must be reset before the onGetCorvelCfg() call below, which would otherwise return without
    // asking.
    requestPending = false;
    // An answer for an account that is no longer the logged-in personal one is dropped; the
    // account now logged in asks for its own.
    if (!isPersonalAccount() || loggedInUserId() != requestUserId) {
        onGetCorvelCfg();
        return;
    }
    // On failure or an empty answer avatar, banner and panel keep what they show, and item stays
    // empty from the start of the request.
    if (status != CorvelSuccess || items.isEmpty())
        return;
    item = items.first();
    if (avatar)
        avatar->setStatusCorvelCfg(item);
    if (privilegeBanner)
        privilegeBanner->applyCorvelItem(item);
    panelConfigPending = true;
    update();
    emit updateUserStatusWidth();
}
