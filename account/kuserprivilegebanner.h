#pragma once

#include <QJsonObject>
#include <QString>
#include <QWidget>

class KUserPrivilegeButton;
class KUserPrivilegeToast;

// The membership badge of the account area: a picture button and its hover bubble, both
// configured by the membership object of the operations configuration.
class KUserPrivilegeBanner : public QWidget
{
    Q_OBJECT
public:
    explicit KUserPrivilegeBanner(QWidget *parent = nullptr);
    ~KUserPrivilegeBanner() override;

    // Shows the badge for an item with a membership object and a material key, else hides it.
    void applyCorvelItem(const QJsonObject &item);

public slots:
    void onPopToast();
    void onHideToast();
    void onPrivilegeBtnClicked();
    void onPrivilegeToastClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initConnections();
    void parseMainButton(const QJsonObject &object);
    void parseTextLink(const QJsonObject &object);
    void popToastIfHovered();
    void hideToastUnlessHovered();

    KUserPrivilegeButton *button = nullptr;
    KUserPrivilegeToast *toast = nullptr;
    QString mkKey;
};
