#pragma once

#include "kcorvelcfgparser.h"

#include <QJsonObject>
#include <QPixmap>
#include <QSize>
#include <QWidget>

// The user's picture in a circle, with an optional ring behind it (the halo), an optional
// corner picture (the badge) and a dark veil while the mouse is over it.
class KUserCircleAvatarWidget : public QWidget, public KCorvelCfgParser
{
    Q_OBJECT
public:
    explicit KUserCircleAvatarWidget(QWidget *parent = nullptr);
    ~KUserCircleAvatarWidget() override;

    // The widget's fixed size, the circle's and the badge's.
    void setSizes(const QSize &widgetSize, const QSize &avatarSize, const QSize &badgeSize);
    // Two null pictures remove both. Configured pictures still on their way are dropped.
    void setHaloAndBadge(const QPixmap &halo, const QPixmap &badge);
    // The current account's picture, or the default one.
    void updateAvatar();
    // The tool bar's configuration: halo and badge, no action.
    void setStatusCorvelCfg(const QJsonObject &item);
    // The user panel's configuration: halo, badge, action and the key of the click report.
    void setUserInfoCorvelCfg(const QJsonObject &item);

    void requestResources() override;
    void applyResources() override;

signals:
    void clicked();
    void sigMouseEnterAvatar();
    void sigMouseLeaveAvatar();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap avatar;
    QPixmap halo;
    QPixmap badge;
    QSize widgetSize;
    QSize avatarSize;
    QSize badgeSize;
    bool pressed = false;
    QString mkKey;
    // The configured pictures of the last request are still wanted.
    bool picturesWanted = false;
};
