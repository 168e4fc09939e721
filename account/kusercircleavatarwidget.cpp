/*
 * Paints a halo, a round user picture and a badge on top of each other. Halo and badge come either
 * straight from setHaloAndBadge or from a configuration, whose JSON becomes a record for
 * setConfig; requestResources then asks for the pictures and applyResources takes them over. The
 * flag picturesWanted keeps the two routes apart, so that pictures arriving late cannot replace
 * ones set directly. Pictures are loaded at the sizes given to setSizes, which therefore has to be
 * called first.
 */
#include "kusercircleavatarwidget.h"

#include "accountactions.h"
#include "accounticons.h"
#include "corveljson.h"
#include "corvelpicture.h"
#include "corvelreports.h"
#include "iaccount.h"
#include "kdrawhelper.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

KUserCircleAvatarWidget::KUserCircleAvatarWidget(QWidget *parent) : QWidget(parent)
{
    registerAccountIcons();
    // Makes Qt repaint the widget when the mouse enters or leaves, which the veil in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

KUserCircleAvatarWidget::~KUserCircleAvatarWidget() = default;

void KUserCircleAvatarWidget::setSizes(const QSize &widget, const QSize &circle,
                                       const QSize &corner)
{
    widgetSize = widget;
    avatarSize = circle;
    badgeSize = corner;
    // Pixmaps already loaded are not scaled again; updateAvatar has to follow for the picture to
    // take a new circle size.
    setFixedSize(widgetSize);
}

void KUserCircleAvatarWidget::setHaloAndBadge(const QPixmap &ring, const QPixmap &corner)
{
    halo = ring;
    badge = corner;
    // Without this, pictures requested earlier could still arrive and overwrite the two just set.
    picturesWanted = false;
    update();
}

// A missing file, or one that gives no picture, shows the default picture.
void KUserCircleAvatarWidget::updateAvatar()
{
    QString path;
    // No account leaves the path empty, which leads to the default picture.
    if (vessa::IAccount *account = currentAccount())
        path = account->userInfo().avatarPath;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QIcon icon = corvelpicture::pictureIcon(path);
        avatar = icon.isNull() ? QPixmap() : icon.pixmap(avatarSize, QIcon::Normal, QIcon::Off);
    } else {
        avatar = QPixmap();
    }
    if (avatar.isNull())
        avatar = KDrawHelper::loadIcon(QStringLiteral(":/icons_svg/preview_defaultavatar.svg"))
                     .pixmap(avatarSize, QIcon::Normal, QIcon::Off);
    update();
}

void KUserCircleAvatarWidget::setStatusCorvelCfg(const QJsonObject &item)
{
    using corveljson::stringAt;
    CorvelConfig record;
    record.mkKey = item.value(QLatin1String("mk_key")).toString();
    // The order matters: applyResources takes the first picture as the halo and the second as the
    // badge.
    record.materialKeys = QStringList{
        stringAt(item, {"mian_card", "sub_material_head_circle", "syn_head_circle"}),
        stringAt(item, {"mian_card", "badge", "sub_material_icon", "syn_icon_light_normal"})};
    setConfig(record);
}

void KUserCircleAvatarWidget::setUserInfoCorvelCfg(const QJsonObject &item)
{
    using corveljson::stringAt;
    // Kept in the member as well as in the record, because mouseReleaseEvent needs it for the
    // click report. The tool bar's configuration does not set the member.
    mkKey = item.value(QLatin1String("mk_key")).toString();
    CorvelConfig record;
    record.mkKey = mkKey;
    const QJsonObject panel
        = corveljson::objectAt(item, {"mian_card", "identity_panel", "userinfopanel"});
    record.materialKeys
        = QStringList{stringAt(panel, {"sub_material_head_circle", "syn_head_circle"}),
                      stringAt(panel, {"sub_material_badge", "syn_icon_light_normal"})};
    // Adds the action to the record, so it must come before the record is handed to setConfig.
    corveljson::readPanelAction(panel.value(QLatin1String("avatar_url")).toObject(),
                                QStringLiteral("avatar_url_mode"), record);
    setConfig(record);
}

// A new request abandons the one before, so only the last one's pictures can arrive.
void KUserCircleAvatarWidget::requestResources()
{
    picturesWanted = true;
    requestMaterials(this, corvelMembershipPosition);
}

void KUserCircleAvatarWidget::applyResources()
{
    if (values.isEmpty() || !picturesWanted)
        return;
    halo = loadPixmap(values.first(), avatarSize);
    // With any number of values other than two, the badge stays as it was.
    if (values.size() == 2)
        badge = loadPixmap(values.at(1), badgeSize);
    show();
    update();
}

void KUserCircleAvatarWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    const int w = widgetSize.width();
    const int h = widgetSize.height();
    // Drawn before the clip is set, so the ring can reach beyond the circle.
    painter.drawPixmap(QRect(0, 0, w, h), halo);

    // Centres the circle: in a widget 48 wide, a circle 36 wide starts at (48 - 36) * 0.5 = 6.
    const double x0 = (w - avatarSize.width()) * 0.5;
    const double y0 = (h - avatarSize.height()) * 0.5;
    const QRectF circle(x0, y0, avatarSize.width(), avatarSize.height());
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    painter.drawPixmap(QPointF(x0, y0), avatar);
    if (underMouse()) {
        // Black at an alpha of 51 out of 255, which is 20 percent.
        painter.setBrush(QColor(0, 0, 0, 51));
        painter.drawEllipse(QRect(int(x0), int(y0), avatarSize.width(), avatarSize.height()));
        setCursor(Qt::PointingHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    // The badge sits in the lower right corner, where the circular clip would cut it off.
    painter.setClipping(false);
    painter.drawPixmap(w - badgeSize.width(), h - badgeSize.height(), badge);
    painter.end();
    QWidget::paintEvent(event);
}

void KUserCircleAvatarWidget::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    update();
    QWidget::mousePressEvent(event);
}

// A receiver of clicked may delete the avatar: nothing touches it after that.
void KUserCircleAvatarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Turns null when the widget is deleted. It is tested after the signal and again after the
    // action, since both run outside code, and members are read only after that.
    QPointer<KUserCircleAvatarWidget> guard(this);
    emit clicked();
    if (!guard)
        return;
    doAction(this);
    if (!guard)
        return;
    if (!mkKey.isEmpty())
        reportCorvelClick(corvelMembershipPosition, mkKey, QStringLiteral("id_card"),
                          QStringLiteral("id_card_avatar"));
    pressed = false;
    update();
}

void KUserCircleAvatarWidget::enterEvent(QEvent *event)
{
    emit sigMouseEnterAvatar();
    QWidget::enterEvent(event);
    update();
}

void KUserCircleAvatarWidget::leaveEvent(QEvent *event)
{
    emit sigMouseLeaveAvatar();
    QWidget::leaveEvent(event);
    update();
}
