#pragma once

#include "kcorvelcfgparser.h"
#include "kdrawhelper.h"
#include "kprivilegeresource.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The promotion strip at the bottom of the tree page: a rounded picture in a soft shadow with
// a close button, shown when the operations configuration and the show rules allow it.
class KPreviewBottomBanner : public QWidget, public KCorvelCfgParser
{
    Q_OBJECT
public:
    explicit KPreviewBottomBanner(QWidget *parent);
    ~KPreviewBottomBanner() override;

    void applyResources() override;
    void requestResources() override;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onGetCorvelCfg();

private:
    void onCorvelCfgReceived(CorvelStatus status, const QList<QJsonObject> &items);
    void applyCorvelItem(const QJsonObject &item);
    static int materialIdOf(const QJsonObject &item);
    void parseMaterialConfig(const QJsonObject &arcpane, const QString &key);
    void createCloseButton();
    void addBannerButton(QPushButton *button);
    KDrawHelper::KDrawShadowArgs bannerShadow() const;
    QMargins bannerShadowMargins() const;
    void onCloseButtonPressed();
    static QVariant pluginSettingValue(const QString &key, const QVariant &defaultValue);
    static void setPluginSettingValue(const QString &key, const QVariant &value);

    QHBoxLayout *layout;
    QPushButton *closeButton = nullptr;
    bool firstShow = true;
    bool wantShow = false;
    bool requestPending = false;
    bool pictureReady = false;
    bool whiteCloseIcon = false;
    QJsonObject item;
    QPixmap picture;
    QString mkKey;
};
