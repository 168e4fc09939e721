/*
 * Spreads the panel section of one configuration item over five child elements and the card's own
 * background. updateCorvelCfg checks the sections, shows the card and then builds a record for
 * each element from the shared material key, its action and its text or pictures. A click first
 * runs the element's own action, then comes back here to be reported and to emit hidePanel. The
 * material key must be set before the card is shown, since showing reports it.
 */
#include "kuserprivilegecard.h"

#include "corveljson.h"
#include "corvelreports.h"
#include "klitestyle.h"
#include "kuserprivilegebutton.h"
#include "kuserprivilegelabel.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
const QString location = QStringLiteral("id_card");

// A missing key or a value of another type gives an empty object, so lookups can be nested without
// checks between the levels: with no "sub_material_background", the inner lookup in initBackground
// ends empty as well.
QJsonObject objectOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toObject();
}

QString stringOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}
} // namespace

KUserPrivilegeCard::KUserPrivilegeCard(QWidget *parent) : KLiteWidget(parent)
{
    // The elements must exist before they are connected. Their constructors connect their own
    // action slots, which therefore run ahead of the card's slots.
    initUi();
    initConnections();
}

KUserPrivilegeCard::~KUserPrivilegeCard() = default;

void KUserPrivilegeCard::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // At scale 1 the left margin of 10 plus the spacing of 6 in the top and bottom rows starts
    // those rows at 16, equal to the right margin, while the wide picture starts at 10. That
    // picture makes the card at least 10 + 244 + 16 = 270 wide.
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(10, 12, 16, 8));

    identityNameBtn = new KUserPrivilegeButton(this);
    identityNameBtn->setFixedHeight(KLiteStyle::dpiScaledInt(24));
    identityNameBtn->setSizeFromImage(true);
    identityNameBtn->setCursor(Qt::PointingHandCursor);
    expireTimeLabel = new KUserPrivilegeLabel(this);
    expireTimeLabel->applyThemeClass(QStringLiteral("KPreviewLabel"), false);
    vipPrivilegeBtn = new KUserPrivilegeButton(this);
    vipPrivilegeBtn->setFixedSize(KLiteStyle::dpiScaledSize(244, 48));
    vipPrivilegeBtn->setCursor(Qt::PointingHandCursor);
    adTextLabel = new KUserPrivilegeLabel(this);
    adTextLabel->applyThemeClass(QStringLiteral("KPreviewLabel"), false);
    adBtn = new KUserPrivilegeButton(this);
    adBtn->setFixedSize(KLiteStyle::dpiScaledSize(96, 30));
    adBtn->setIconSize(KLiteStyle::dpiScaledSize(96, 30));
    adBtn->setCursor(Qt::PointingHandCursor);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addSpacing(KLiteStyle::dpiScaledInt(6));
    top->addWidget(identityNameBtn);
    top->addSpacing(KLiteStyle::dpiScaledInt(8));
    top->addWidget(expireTimeLabel);
    top->addStretch();

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addSpacing(KLiteStyle::dpiScaledInt(6));
    bottom->addWidget(adTextLabel);
    bottom->addStretch();
    bottom->addWidget(adBtn);

    // With all elements shown, a top row 24 high and a bottom row 30 high, the height at scale 1
    // is 12 + 24 + 8 + 48 + 20 + 30 + 8 = 150.
    layout->addLayout(top);
    layout->addSpacing(KLiteStyle::dpiScaledInt(8));
    layout->addWidget(vipPrivilegeBtn);
    layout->addSpacing(KLiteStyle::dpiScaledInt(20));
    layout->addLayout(bottom);
}

void KUserPrivilegeCard::initConnections()
{
    connect(identityNameBtn, &KUserPrivilegeButton::clicked, this,
            &KUserPrivilegeCard::onIdentityNameClicked);
    connect(expireTimeLabel, &KLiteClickableLabel::labelClicked, this,
            &KUserPrivilegeCard::onExpireTimeClicked);
    connect(vipPrivilegeBtn, &KUserPrivilegeButton::clicked, this,
            &KUserPrivilegeCard::onVipPrivilegeClicked);
    connect(adTextLabel, &KLiteClickableLabel::labelClicked, this,
            &KUserPrivilegeCard::onAdTextClicked);
    connect(adBtn, &KUserPrivilegeButton::clicked, this, &KUserPrivilegeCard::onAdBtnClicked);
}

void KUserPrivilegeCard::reportClick(const QString &element)
{
    reportCorvelClick(corvelMembershipPosition, mkKey, location, element);
    emit hidePanel();
}

void KUserPrivilegeCard::onIdentityNameClicked()
{
    reportClick(QStringLiteral("id_card_identity_name"));
}

void KUserPrivilegeCard::onExpireTimeClicked()
{
    reportClick(QStringLiteral("id_card_expire_time"));
}

void KUserPrivilegeCard::onVipPrivilegeClicked()
{
    reportClick(QStringLiteral("id_card_privilege"));
}

void KUserPrivilegeCard::onAdTextClicked()
{
    reportClick(QStringLiteral("id_card_text"));
}

void KUserPrivilegeCard::onAdBtnClicked()
{
    reportClick(QStringLiteral("id_card_button"));
}

void KUserPrivilegeCard::updateCorvelCfg(const QJsonObject &item)
{
    // Hidden first, so that each early return below leaves the card invisible; an accepted item
    // then gives a new show event if the parent is visible.
    hide();
    if (item.isEmpty())
        return;
    mkKey = stringOf(item, "mk_key");
    if (mkKey.isEmpty())
        return;
    const QJsonObject card = objectOf(item, "mian_card");
    const QJsonObject identity = objectOf(card, "identity_panel");
    const QJsonObject panel = objectOf(identity, "privilegepanel");
    if (card.isEmpty() || identity.isEmpty() || panel.isEmpty())
        return;
    show();
    initBackground(panel);
    initIdentityName(panel);
    initExpireTime(panel);
    initVipPrivilege(panel);
    initAdText(panel);
    initAdButton(panel);
}

// Starting point of the records: the init methods add actions, texts and picture keys to it. It
// copies mkKey, so it must not be called before updateCorvelCfg has stored the key.
CorvelConfig KUserPrivilegeCard::elementConfig() const
{
    CorvelConfig record;
    record.mkKey = mkKey;
    return record;
}

void KUserPrivilegeCard::initBackground(const QJsonObject &panel)
{
    const QJsonObject name
        = objectOf(objectOf(panel, "sub_material_background"), "identity_name_background");
    if (name.isEmpty())
        return;
    CorvelConfig record = elementConfig();
    record.materialKeys.append(stringOf(name, "background1"));
    setConfig(record);
}

void KUserPrivilegeCard::initIdentityName(const QJsonObject &panel)
{
    const QJsonObject identity = objectOf(panel, "identity_name");
    const QJsonObject action = objectOf(identity, "identity_name_mode");
    const QJsonObject type = objectOf(identity, "sub_material_user_identity_type");
    if (action.isEmpty() || type.isEmpty())
        return;
    CorvelConfig record = elementConfig();
    corveljson::readPanelAction(action, QStringLiteral("mode"), record);
    record.materialKeys.append(
        corveljson::stringAt(type, {"user_identity_type", "user_identify_type1"}));
    identityNameBtn->setConfig(record);
}

void KUserPrivilegeCard::initExpireTime(const QJsonObject &panel)
{
    // Unlike the other elements, this label gets a record in every case, so an item without
    // "expire" replaces an older text with an empty one. It shares the identity badge's action
    // when there is one; otherwise the action fields keep their defaults.
    CorvelConfig record = elementConfig();
    const QJsonObject action = objectOf(objectOf(panel, "identity_name"), "identity_name_mode");
    if (!action.isEmpty())
        corveljson::readPanelAction(action, QStringLiteral("mode"), record);
    record.text = stringOf(panel, "expire");
    record.textColor = stringOf(panel, "expire_color");
    expireTimeLabel->setConfig(record);
}

void KUserPrivilegeCard::initVipPrivilege(const QJsonObject &panel)
{
    const QJsonObject vip = objectOf(panel, "vip_privilege");
    const QJsonObject action = objectOf(vip, "vip_privilege_url");
    const QJsonObject picture = objectOf(vip, "sub_material_privilege_pic");
    if (action.isEmpty() || picture.isEmpty())
        return;
    CorvelConfig record = elementConfig();
    corveljson::readPanelAction(action, QStringLiteral("vip_privilege_mode"), record);
    record.materialKeys.append(
        corveljson::stringAt(picture, {"vip_privilege_pic", "vip_privilege_pic"}));
    vipPrivilegeBtn->setConfig(record);
}

void KUserPrivilegeCard::initAdText(const QJsonObject &panel)
{
    const QJsonObject action = objectOf(panel, "ad_text_url");
    // A text alone is not enough here: without an action the label gets no new record.
    if (action.isEmpty())
        return;
    CorvelConfig record = elementConfig();
    corveljson::readPanelAction(action, QStringLiteral("ad_text_url_mode"), record);
    record.text = stringOf(panel, "ad_text");
    record.textColor = stringOf(panel, "ad_text_color");
    adTextLabel->setConfig(record);
}

void KUserPrivilegeCard::initAdButton(const QJsonObject &panel)
{
    const QJsonObject ad = objectOf(panel, "ad_button");
    const QJsonObject action = objectOf(ad, "ad_button_url");
    const QJsonObject pictures = objectOf(ad, "sub_material_ad_button_pic");
    if (action.isEmpty() || pictures.isEmpty())
        return;
    CorvelConfig record = elementConfig();
    corveljson::readPanelAction(action, QStringLiteral("ad_button_url_mode"), record);
    const QJsonObject states = objectOf(pictures, "ad_button");
    // The order decides which state shows which picture in the button. With no "ad_button" object
    // the loop still adds three empty keys.
    for (const char *key : {"ad_button_pic_click", "ad_button_pic_hover", "ad_button_pic_normal"})
        record.materialKeys.append(stringOf(states, key));
    adBtn->setConfig(record);
}

void KUserPrivilegeCard::requestResources()
{
    requestMaterials(this, corvelMembershipPosition);
}

void KUserPrivilegeCard::applyResources()
{
    // Reset first, so an empty delivery leaves no old picture behind; a null pixmap then paints
    // nothing.
    background = QPixmap();
    if (!values.isEmpty())
        background = loadPixmap(values.first(), QSize());
    update();
}

void KUserPrivilegeCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    const double radius = KLiteStyle::dpiScaled(6.0);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    // The clip gives the picture its rounded corners; drawPixmap stretches it over the whole card,
    // whatever its proportions.
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(rect(), background);
    // Ended by hand because the base class may open its own painter on the card, and a widget
    // takes one active painter at a time. Whatever the base draws lies over the picture.
    painter.end();
    KLiteWidget::paintEvent(event);
}

void KUserPrivilegeCard::showEvent(QShowEvent *event)
{
    reportCorvelShow(corvelMembershipPosition, mkKey, location);
    KLiteWidget::showEvent(event);
}
