/*
 * Applies a theme class to a label by writing the theme's text colour into its palette and the
 * theme's font onto the widget.
 */
#include "klitelabel.h"

#include "kdrawhelper.h"

KLiteLabel::KLiteLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) { }

KLiteLabel::KLiteLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{ }

void KLiteLabel::applyThemeClass(const QString &name, bool repaint)
{
    themeClassName = name;
    // The invalid default marks a missing entry, so the palette then keeps the colour it has.
    const QColor color = KDrawHelper::getColorFromTheme(name, KDrawHelper::Prop_Text, QColor());
    if (color.isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, color);
        setPalette(pal);
    }
    KDrawHelper::applyThemeFont(this, name);
    if (repaint)
        this->repaint();
}

QString KLiteLabel::themeClass() const
{
    return themeClassName;
}
