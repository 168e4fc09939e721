#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QString>

class QWidget;

// Theme look-ups and icons of the suite look.
class KDrawHelper
{
public:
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

    // The clip of a soft shadow drawn inside rect: the rectangle with its corners rounded by
    // radius, but never deeper than the shadow's width, so the shadow fades at the corners.
    static QPainterPath getBoundPath(const QRect &rect, int shadowWidth, int radius);

    // A state's theme property: "background:hover" for property "background" and state "hover".
    static QString stateProperty(const char *property, const char *state);
};
