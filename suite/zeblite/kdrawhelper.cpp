#include "kdrawhelper.h"

#include "klitestyle.h"
#include "kskin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>
#include <QWidget>
#include <QX11Info>

namespace {
QJsonValue themeValue(const QString &themeClass, const QString &property, bool includeBase)
{
    const KSkin *skin = KSkin::current();
    return skin ? skin->themeValue(themeClass, property, includeBase)
                : QJsonValue(QJsonValue::Undefined);
}

// A property is a colour name, or an object with "color" and font keys.
QString colorName(const QJsonValue &value)
{
    return value.isObject() ? value.toObject().value(QLatin1String("color")).toString()
                            : value.toString();
}

// Qt names a theme only on a desktop that sets one; on a bare X server or offscreen it
// reports "hicolor" or nothing, which holds no file icons. Then the XDG data folders are
// searched and the common Adwaita theme is taken when it is installed.
void ensureDesktopIconTheme()
{
    static const bool done = [] {
        if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QLatin1String("hicolor"))
            return true;
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList dataDirs
            = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                        QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        for (const QString &dir : dataDirs) {
            if (!paths.contains(dir))
                paths.append(dir);
        }
        QIcon::setThemeSearchPaths(paths);
        for (const QString &dir : qAsConst(paths)) {
            if (QFileInfo::exists(dir + QLatin1String("/Adwaita/index.theme"))) {
                QIcon::setThemeName(QStringLiteral("Adwaita"));
                break;
            }
        }
        return true;
    }();
    Q_UNUSED(done);
}

QIcon themeIcon(const QStringList &names)
{
    ensureDesktopIconTheme();
    for (const QString &name : names) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    // Without a desktop theme: the icons of the same names in the resources, when registered.
    for (const QString &name : names) {
        const QIcon icon = KDrawHelper::loadIcon(name);
        if (!icon.isNull())
            return icon;
    }
    return QIcon();
}

QIcon renderedIcon(const QIcon &icon, bool large)
{
    if (icon.isNull())
        return icon;
    const int side = KLiteStyle::dpiScaledInt(large ? 32.0 : 16.0);
    return QIcon(icon.pixmap(QSize(side, side), QIcon::Normal, QIcon::Off));
}

QStringList suffixIconNames(const QString &suffix)
{
    if (suffix.isEmpty())
        return {};
    static const QMimeDatabase db;
    const QMimeType type
        = db.mimeTypeForFile(QLatin1String("x.") + suffix, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return {};
    return {type.iconName(), type.genericIconName()};
}

QStringList typeIconNames(const QString &type)
{
    if (type == QLatin1String("folder"))
        return {QStringLiteral("folder"), QStringLiteral("inode-directory")};
    if (type == QLatin1String("other"))
        return {QStringLiteral("text-x-generic"), QStringLiteral("unknown")};
    return {};
}

// Pixmaps go before the application object does.
QHash<QString, QIcon> &iconCache()
{
    static QHash<QString, QIcon> cache;
    static const bool clearedAtExit = [] {
        qAddPostRoutine([] { iconCache().clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit);
    return cache;
}

// Icons by kind ('s'uffix or 't'ype), key and size, kept for the process.
QIcon fileIcon(char kind, const QString &key, bool large, bool cached)
{
    auto make = [&] {
        return renderedIcon(themeIcon(kind == 's' ? suffixIconNames(key) : typeIconNames(key)),
                            large);
    };
    if (!cached)
        return make();
    const QString cacheKey
        = QString(QLatin1Char(kind)) + (large ? QLatin1Char('L') : QLatin1Char('S')) + key;
    QHash<QString, QIcon> &cache = iconCache();
    auto it = cache.constFind(cacheKey);
    if (it == cache.constEnd())
        it = cache.insert(cacheKey, make());
    return *it;
}
} // namespace

KDrawHelper::KDrawShadowArgs::KDrawShadowArgs(const QString &name)
    : name(name), borderRadius(KLiteStyle::dpiScaled(4.0))
{ }

QColor KDrawHelper::getColorFromTheme(const QString &themeClass, const QString &property,
                                      const QColor &fallback, bool includeBase)
{
    const QColor color(colorName(themeValue(themeClass, property, includeBase)));
    return color.isValid() ? color : fallback;
}

QFont KDrawHelper::getFontFromThemeWithDpi(const QString &themeClass, const QString &property,
                                           const QFont &fallback, bool *found)
{
    const QJsonObject spec = themeValue(themeClass, property, true).toObject();
    const QString family = spec.value(QLatin1String("font-family")).toString();
    const int pixelSize
        = KLiteStyle::dpiScaledInt(spec.value(QLatin1String("font-size")).toDouble());
    const int weight = spec.value(QLatin1String("font-weight")).toInt();
    const bool any = !family.isEmpty() || pixelSize > 0 || weight > 0;
    if (found)
        *found = any;
    if (!any)
        return fallback;
    QFont font = fallback;
    if (!family.isEmpty())
        font.setFamily(family);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    if (weight > 0)
        font.setWeight(qBound(1, weight * 99 / 900, 99)); // CSS 100..900 to Qt's 0..99
    return font;
}

void KDrawHelper::applyThemeFont(QWidget *widget, const QString &themeClass)
{
    bool found = false;
    const QFont themed = getFontFromThemeWithDpi(themeClass, Prop_Text, widget->font(), &found);
    if (found)
        widget->setFont(themed);
}

double KDrawHelper::getNumberFromTheme(const QString &themeClass, const QString &property,
                                       double fallback)
{
    const QJsonValue value = themeValue(themeClass, property, true);
    return value.isDouble() ? value.toDouble() : fallback;
}

// Kept for the process: a new icon of the same file would render and cache its pixmaps anew.
QIcon KDrawHelper::loadIcon(const QString &name)
{
    if (name.isEmpty())
        return QIcon();
    QHash<QString, QIcon> &cache = iconCache();
    const QString cacheKey = QLatin1Char('i') + name;
    const auto it = cache.constFind(cacheKey);
    if (it != cache.constEnd())
        return *it;
    const QStringList candidates = name.startsWith(QLatin1Char(':'))
        ? QStringList{name}
        : QStringList{QStringLiteral(":/icons_svg/%1.svg").arg(name),
                      QStringLiteral(":/icons_svg/16x16/%1.svg").arg(name)};
    for (const QString &path : candidates) {
        if (QFileInfo::exists(path))
            return *cache.insert(cacheKey, QIcon(path));
    }
    return QIcon();
}

QIcon KDrawHelper::loadFileIconByType(const QString &type, bool large, bool cached)
{
    return fileIcon('t', type, large, cached);
}

QIcon KDrawHelper::loadFileIconBySuffix(const QString &suffix, bool large, bool cached)
{
    return fileIcon('s', suffix.toLower(), large, cached);
}

bool KDrawHelper::canBlendWindows()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QX11Info::isCompositingManagerRunning();
    return true;
}

bool KDrawHelper::showsShadow(const QWidget *widget)
{
    return !widget->isWindow()
        || (widget->testAttribute(Qt::WA_TranslucentBackground) && canBlendWindows());
}

QString KDrawHelper::stateProperty(const char *property, const char *state)
{
    return QLatin1String(property) + QLatin1Char(':') + QLatin1String(state);
}

QMargins KDrawHelper::contentsMarginsOfShadow(const KDrawShadowArgs &args)
{
    const int extent = qMax(0, args.blurRadius + args.spread);
    return QMargins(qMax(0, extent - args.offsetX), qMax(0, extent - args.offsetY),
                    qMax(0, extent + args.offsetX), qMax(0, extent + args.offsetY));
}

void KDrawHelper::drawShadowBorder(QPainter *painter, const KDrawShadowArgs &args)
{
    if (!painter || args.blurRadius <= 0)
        return;
    const QColor color = args.color.isValid()
        ? args.color
        : getColorFromTheme(args.name, QStringLiteral("shadow"), QColor(0, 0, 0, 31));
    const QRectF content = QRectF(args.rect.marginsRemoved(contentsMarginsOfShadow(args)));
    const QRectF shape = content.translated(args.offsetX, args.offsetY)
                             .adjusted(-args.spread, -args.spread, args.spread, args.spread);
    QPainterPath outside;
    outside.addRect(QRectF(args.rect));
    QPainterPath inside;
    inside.addRoundedRect(content, args.borderRadius, args.borderRadius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(outside.subtracted(inside));
    const double shapeRadius = qMax(0.0, args.borderRadius + args.spread);
    QPainterPath body;
    body.addRoundedRect(shape, shapeRadius, shapeRadius);
    painter->fillPath(body, color);
    painter->setBrush(Qt::NoBrush);
    // Rings of one pixel whose opacity falls off with the square of the distance.
    for (int i = 0; i < args.blurRadius; ++i) {
        const double fade = 1.0 - (i + 0.5) / args.blurRadius;
        QColor ring = color;
        ring.setAlphaF(color.alphaF() * fade * fade);
        painter->setPen(QPen(ring, 1.0));
        const double grow = i + 0.5;
        const double radius = shapeRadius + grow;
        painter->drawRoundedRect(shape.adjusted(-grow, -grow, grow, grow), radius, radius);
    }
    painter->restore();
}

QPainterPath KDrawHelper::getBoundPath(const QRect &rect, int radius, int roundedCorners)
{
    const QRectF r(rect);
    const double d = 2.0 * qBound(0.0, double(radius), qMin(r.width(), r.height()) / 2.0);
    // An arc of no size adds nothing to a path: without a radius every corner is square.
    const int corners = d > 0.0 ? roundedCorners : 0;
    QPainterPath path;
    if (corners & TopLeft) {
        path.moveTo(r.left(), r.top() + d / 2);
        path.arcTo(QRectF(r.left(), r.top(), d, d), 180.0, -90.0);
    } else {
        path.moveTo(r.topLeft());
    }
    if (corners & TopRight)
        path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90.0, -90.0);
    else
        path.lineTo(r.topRight());
    if (corners & BottomRight)
        path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0.0, -90.0);
    else
        path.lineTo(r.bottomRight());
    if (corners & BottomLeft)
        path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270.0, -90.0);
    else
        path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}
