#include "kpreviewbottombanner.h"

#include "corvelreports.h"
#include "kaccountsdkproxy.h"
#include "kcoreapplication.h"
#include "kdrawhelper.h"
#include "klitestyle.h"
#include "promotionicons.h"
#include "vrx/kpluginssettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kLocation = QStringLiteral("arcpane");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QColor paletteColor(const char *name)
{
    return KDrawHelper::getColorFromTheme(QStringLiteral("CommonThemePalette"), QLatin1String(name),
                                          QColor(), true);
}

} // namespace

KPreviewBottomBanner::KPreviewBottomBanner(QWidget *parent) : QWidget(parent)
{
    registerPromotionIcons();
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setVisible(false);

    layout = new QHBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(4, 0, 4, 0));

    const QMargins m = bannerShadowMargins();
    setFixedHeight(int(KLiteStyle::dpiScaled(30.0) + m.top() + m.bottom()));
    setMinimumWidth(KLiteStyle::dpiScaledInt(250.0));
    setMaximumWidth(KLiteStyle::dpiScaledInt(450.0));

    onGetCorvelCfg();

    if (vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk()) {
        connect(sdk, &vessa::KAccountSdkProxy::accountInfoReady, this,
                &KPreviewBottomBanner::onGetCorvelCfg);
        connect(sdk, &vessa::KAccountSdkProxy::privilegeInfoChanged, this,
                &KPreviewBottomBanner::onGetCorvelCfg);
    }
}

KPreviewBottomBanner::~KPreviewBottomBanner() = default;

void KPreviewBottomBanner::onGetCorvelCfg()
{
    if (requestPending)
        return;
    requestPending = true;
    item = QJsonObject();
    const QPointer<KPreviewBottomBanner> guard(this);
    KPrivilegeResource::getCorvelConfigAsync(
        corvelBannerPosition, QStringLiteral("arcpane"), this,
        [guard](CorvelStatus status, const QList<QJsonObject> &items) {
            if (guard)
                guard->onCorvelCfgReceived(status, items);
        },
        false, 500, QVariantMap(), true);
}

void KPreviewBottomBanner::onCorvelCfgReceived(CorvelStatus status, const QList<QJsonObject> &items)
{
    requestPending = false;
    if (status != CorvelSuccess || items.isEmpty())
        return;
    item = items.first();
    applyCorvelItem(item);
}

// The show rules: a new material always shows; a closed banner waits "xdays_not_show" days;
// a material shows at most "max_show" times.
void KPreviewBottomBanner::applyCorvelItem(const QJsonObject &item)
{
    const QJsonObject arcpane = item.value(QLatin1String("arcpane")).toObject();
    if (item.isEmpty() || arcpane.isEmpty())
        return;
    mkKey = item.value(QLatin1String("mk_key")).toString();
    if (mkKey.isEmpty())
        return;
    const int id = materialIdOf(item);
    bool showBanner = false;
    if (id != 0 && id != pluginSettingValue(QStringLiteral("materialId"), 0).toInt()) {
        setPluginSettingValue(QStringLiteral("materialId"), id);
        setPluginSettingValue(QStringLiteral("bannerCloseDate"), QString());
        setPluginSettingValue(QStringLiteral("max_show"), 0);
        showBanner = true;
    } else {
        const QDate closed = QDate::fromString(
            pluginSettingValue(QStringLiteral("bannerCloseDate"), QString()).toString(),
            kDateFormat);
        const int waitDays = item.value(QLatin1String("xdays_not_show")).toInt();
        const bool waiting = closed.isValid() && closed.daysTo(QDate::currentDate()) < waitDays;
        showBanner = !waiting
            && pluginSettingValue(QStringLiteral("max_show"), 0).toInt()
                < item.value(QLatin1String("max_show")).toInt();
    }
    if (!showBanner) {
        wantShow = false;
        return;
    }
    parseMaterialConfig(arcpane, mkKey);
    update();
}

int KPreviewBottomBanner::materialIdOf(const QJsonObject &item)
{
    const QJsonValue raw = item.value(QLatin1String("rawDataItem"));
    const QJsonValue config = raw.toObject().value(QLatin1String("config"));
    const QJsonArray materials = config.toObject().value(QLatin1String("material")).toArray();
    if (materials.isEmpty())
        return 0;
    return materials.first().toObject().value(QLatin1String("id")).toInt();
}

void KPreviewBottomBanner::parseMaterialConfig(const QJsonObject &arcpane, const QString &key)
{
    if (arcpane.isEmpty())
        return;
    if (arcpane.value(QLatin1String("show")).toInt() != 1) {
        wantShow = false;
        return;
    }
    if (arcpane.value(QLatin1String("close_color")).toString() == QLatin1String("white"))
        whiteCloseIcon = true;
    CorvelConfig config;
    config.materialKeys = QStringList{arcpane.value(QLatin1String("picture")).toString()};
    const QString jump = arcpane.value(QLatin1String("btn_jump_type")).toString();
    if (jump == QLatin1String("pay_params")) {
        const QJsonObject pay = arcpane.value(QLatin1String("pay_params")).toObject();
        if (!pay.isEmpty()) {
            config.mode = CorvelActionPay;
            config.csource = pay.value(QLatin1String("csource")).toString();
            config.position = pay.value(QLatin1String("position")).toString();
        }
    } else if (jump == QLatin1String("link")) {
        config.mode = CorvelActionLink;
        config.link = arcpane.value(QLatin1String("link")).toString();
    }
    config.mkKey = key;
    wantShow = true;
    setConfig(config);
}

void KPreviewBottomBanner::requestResources()
{
    requestMaterials(this, corvelBannerPosition);
}

void KPreviewBottomBanner::applyResources()
{
    if (values.isEmpty())
        return;
    picture = loadPixmap(values.first(), QSize());
    pictureReady = true;
    if (wantShow) {
        setVisible(true);
        show();
        raise();
        update();
    }
}

void KPreviewBottomBanner::showEvent(QShowEvent *event)
{
    reportCorvelShow(corvelBannerPosition, mkKey, kLocation);
    if (firstShow && wantShow && pictureReady) {
        layout->addStretch(0);
        createCloseButton();
        firstShow = false;
        setPluginSettingValue(QStringLiteral("max_show"),
                              pluginSettingValue(QStringLiteral("max_show"), 0).toInt() + 1);
    }
    QWidget::showEvent(event);
}

void KPreviewBottomBanner::createCloseButton()
{
    closeButton = new QPushButton(this);
    closeButton->setFixedSize(KLiteStyle::dpiScaledInt(20.0), KLiteStyle::dpiScaledInt(20.0));
    closeButton->setIconSize(KLiteStyle::dpiScaledSize(QSize(12, 12)));
    closeButton->setIcon(KDrawHelper::loadIcon(
        whiteCloseIcon ? QStringLiteral(":/icons_svg/close_banner_white.svg")
                       : QStringLiteral(":/icons_svg/close_banner_black.svg")));
    closeButton->setCursor(Qt::PointingHandCursor);
    connect(closeButton, &QPushButton::pressed, this, &KPreviewBottomBanner::onCloseButtonPressed);
    addBannerButton(closeButton);
}

// Lengths go in whole pixels: the style sheet reads a fractional icon size as none.
void KPreviewBottomBanner::addBannerButton(QPushButton *button)
{
    const auto length = [](double designPixels) {
        return QString::number(KLiteStyle::dpiScaledInt(designPixels));
    };
    const QString sheet
        = QStringLiteral("QPushButton {color:%6;font-size: %1px;border:%2px solid transparent;"
                         "border-radius:%3px;background:transparent;qproperty-iconSize:%4px %4px;}"
                         "QPushButton:hover {background: %5;}"
                         "QPushButton:pressed {background: %5;}")
              .arg(length(12.0), QString::number(0), length(5.0), length(12.0),
                   paletteColor("qd-box-shadow-small").name(QColor::HexArgb),
                   paletteColor("qd-color-text-primary").name(QColor::HexArgb));
    button->setStyleSheet(button->styleSheet() + sheet);
    layout->addWidget(button);
}

KDrawHelper::KDrawShadowArgs KPreviewBottomBanner::bannerShadow() const
{
    KDrawHelper::KDrawShadowArgs shadow(QStringLiteral("KPreviewBottomBanner"));
    const int r = KLiteStyle::dpiScaledInt(4.0);
    shadow.blurRadius = r;
    shadow.offsetX = 0;
    shadow.offsetY = 1;
    shadow.spread = r - 4;
    shadow.rect = rect();
    shadow.color = paletteColor("qd-box-shadow-small");
    return shadow;
}

QMargins KPreviewBottomBanner::bannerShadowMargins() const
{
    return KDrawHelper::contentsMarginsOfShadow(bannerShadow());
}

void KPreviewBottomBanner::onCloseButtonPressed()
{
    hide();
    setPluginSettingValue(QStringLiteral("bannerCloseDate"),
                          QDate::currentDate().toString(kDateFormat));
    reportCorvelClick(corvelBannerPosition, mkKey, kLocation, QStringLiteral("close_bunner"));
}

void KPreviewBottomBanner::mousePressEvent(QMouseEvent *event)
{
    const bool onCloseButton = closeButton && closeButton->geometry().contains(event->pos());
    if (!onCloseButton && event->button() == Qt::LeftButton) {
        reportCorvelClick(corvelBannerPosition, mkKey, kLocation, QStringLiteral("click_bunner"));
        doAction(this);
    }
    QWidget::mousePressEvent(event);
}

void KPreviewBottomBanner::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int r = KLiteStyle::dpiScaledInt(4.0);
    painter.fillRect(rect(), Qt::transparent);
    const KDrawHelper::KDrawShadowArgs shadow = bannerShadow();
    KDrawHelper::drawShadowBorder(&painter, shadow);
    const QRect content = rect().marginsRemoved(KDrawHelper::contentsMarginsOfShadow(shadow));
    if (picture.isNull())
        return;
    QPainterPath clip;
    clip.addRoundedRect(content, r, r, Qt::AbsoluteSize);
    const QPixmap fitted = picture.scaledToHeight(content.height(), Qt::SmoothTransformation);
    const int w = qMin(content.width(), fitted.width());
    const QPixmap crop = fitted.copy((fitted.width() - w) / 2, 0, w, fitted.height());
    painter.setClipPath(clip);
    painter.drawPixmap(
        QRect(content.x() + (content.width() - w) / 2, content.y(), w, content.height()), crop);
    painter.setClipPath(QPainterPath());
}

QVariant KPreviewBottomBanner::pluginSettingValue(const QString &key, const QVariant &defaultValue)
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("arcpane"));
    return settings.value(key, defaultValue);
}

void KPreviewBottomBanner::setPluginSettingValue(const QString &key, const QVariant &value)
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("arcpane"));
    settings.setValue(key, value);
}
