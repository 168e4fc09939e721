#pragma once

#include "kcorvelcfgparser.h"
#include "klitewidget.h"

#include <QJsonObject>
#include <QPixmap>

class KUserPrivilegeButton;
class KUserPrivilegeLabel;

// The membership card of the personal user panel: a rounded background picture with the
// identity badge, the expiry text, the VIP-privilege picture, an advertising text and an
// advertising button, each configured and acting on its own.
class KUserPrivilegeCard : public KLiteWidget, public KCorvelCfgParser
{
    Q_OBJECT
public:
    explicit KUserPrivilegeCard(QWidget *parent = nullptr);
    ~KUserPrivilegeCard() override;

    // Shows the card for an item with a complete card section and configures its elements;
    // hides it otherwise.
    void updateCorvelCfg(const QJsonObject &item);

    void requestResources() override;
    void applyResources() override;

signals:
    void hidePanel();

private slots:
    void onIdentityNameClicked();
    void onExpireTimeClicked();
    void onVipPrivilegeClicked();
    void onAdTextClicked();
    void onAdBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initUi();
    void initConnections();
    void reportClick(const QString &element);
    CorvelConfig elementConfig() const;
    void initBackground(const QJsonObject &panel);
    void initIdentityName(const QJsonObject &panel);
    void initExpireTime(const QJsonObject &panel);
    void initVipPrivilege(const QJsonObject &panel);
    void initAdText(const QJsonObject &panel);
    void initAdButton(const QJsonObject &panel);

    QPixmap background;
    KUserPrivilegeButton *identityNameBtn = nullptr;
    KUserPrivilegeLabel *expireTimeLabel = nullptr;
    KUserPrivilegeButton *vipPrivilegeBtn = nullptr;
    KUserPrivilegeLabel *adTextLabel = nullptr;
    KUserPrivilegeButton *adBtn = nullptr;
    QString mkKey;
};
