#pragma once

#include "kprivilegeresource.h"

#include <QJsonObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class KEnterpriseUserPanel;
class KLiteClickableLabel;
class KPersonalUserPanel;
class KUserCircleAvatarWidget;
class KUserPrivilegeBanner;

// The account area at the right end of the tool bar: "Login Now" while nobody is logged in,
// else the avatar, whose hover or click pops up the personal or the enterprise panel, and the
// membership badge of personal accounts (under the banner switch). Personal accounts get
// their membership configuration from the operations-configuration service.
class KUserStatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KUserStatusWidget(QWidget *parent = nullptr);
    ~KUserStatusWidget() override;

signals:
    void updateUserStatusWidth();

public slots:
    void startAutoShowPanelTimer();
    void startAutoHidePanelTimer();
    void onAutoShowPanelTimeOut();
    void onAutoHidePanelTimeOut();
    void onUserAvatarClicked();
    void onLoginLabClicked();
    void onGetCorvelCfg();
    void updateUserStatus();

private:
    void initUi();
    void initConnections();
    void showUserPanel();
    void onCorvelCfgReceived(CorvelStatus status, const QList<QJsonObject> &items,
                             const QString &requestUserId);
    void forgetConfiguration();

    KUserCircleAvatarWidget *avatar = nullptr;
    KLiteClickableLabel *loginLabel = nullptr;
    KUserPrivilegeBanner *privilegeBanner = nullptr;
    std::unique_ptr<KPersonalUserPanel> personalPanel;
    std::unique_ptr<KEnterpriseUserPanel> enterprisePanel;
    QTimer autoShowTimer;
    QTimer autoHideTimer;
    bool panelConfigPending = false;
    bool requestPending = false;
    QJsonObject item;
    // The logged-in user whose configuration the area and its panels show; empty when none.
    QString statusUserId;
};
