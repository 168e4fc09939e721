#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QPainterPath>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// Theme look-ups and icons of the suite look.
class KDrawHelper
{
public:
    // A soft shadow around a widget's content, in screen pixels: the widget covers rect, the
    // content is rect less contentsMarginsOfShadow, and the shadow is the content moved by the
    // offset, grown by spread and blurred over blurRadius.
    struct KDrawShadowArgs
    {
        // name: the theme class whose "shadow" colour stands in for an invalid color.
        explicit KDrawShadowArgs(const QString &name = QString());

        QString name;
        int blurRadius = 0;
        int offsetX = 0;
        int offsetY = 0;
        int spread = 0;
        QRect rect;
        QColor color;
        // Corner radius of the content; 4 design pixels.
        double borderRadius = 0.0;
    };

    // Bits of getBoundPath's corners.
    enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

    // Common property names of theme classes.
    static constexpr const char *Prop_Text = "text";
    static constexpr const char *Prop_Background = "background";
    static constexpr const char *Prop_Border = "border";

    // The colour of a theme class's property in the current skin, or fallback.
    // includeBase also searches the base skin package, not only the sub-packages.
    static QColor getColorFromTheme(const QString &themeClass, const QString &property,
                                    const QColor &fallback, bool includeBase = true);
    // The font of a theme class's property; sizes in the theme are design pixels,
    // scaled for the screen. found (when given) tells whether the theme had one.
    static QFont getFontFromThemeWithDpi(const QString &themeClass, const QString &property,
                                         const QFont &fallback, bool *found = nullptr);
    // Gives the widget the font of its theme class's text, when the theme has one.
    static void applyThemeFont(QWidget *widget, const QString &themeClass);
    // A number of a theme class's property (design pixels are left unscaled), or fallback.
    static double getNumberFromTheme(const QString &themeClass, const QString &property,
                                     double fallback);

    // An icon of the Qt resources: the name as a resource path, or ":/icons_svg/<name>.svg",
    // or ":/icons_svg/16x16/<name>.svg". Null when none exists.
    static QIcon loadIcon(const QString &name);
    // File icons of the desktop icon theme, rendered at 16 (large: 32) design pixels.
    // Types: "folder" and "other". A suffix unknown to the MIME database, or one whose
    // icon the theme lacks, gives a null icon. cached keeps the icon for later calls.
    static QIcon loadFileIconByType(const QString &type, bool large, bool cached);
    static QIcon loadFileIconBySuffix(const QString &suffix, bool large, bool cached);

    // Whether top-level windows can have translucent parts (rounded corners, shadows):
    // always off-screen, on X11 only with a compositing manager.
    static bool canBlendWindows();
    // Whether the widget may show a soft shadow: inside a window always; a window itself only
    // when it is translucent and windows blend. A window without one paints itself opaque.
    static bool showsShadow(const QWidget *widget);

    // Room the shadow takes on each side of the content; never negative.
    static QMargins contentsMarginsOfShadow(const KDrawShadowArgs &args);
    // Paints the shadow outside the content; the content itself is left untouched.
    static void drawShadowBorder(QPainter *painter, const KDrawShadowArgs &args);
    // The outline of rect with the corners named by the Corner bits rounded by radius.
    static QPainterPath getBoundPath(const QRect &rect, int radius, int corners);

    // A state's theme property: "background:hover" for property "background" and state "hover".
    static QString stateProperty(const char *property, const char *state);
};
