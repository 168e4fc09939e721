/*
 * Paints the menu's rounded panel and soft shadow, then lets QMenu draw its items on top. The
 * constructor makes the window translucent only if windows can be blended, and both shadow width
 * and corner radius follow that attribute: without it the panel is square and has no band.
 */
#include "klitemenu.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QPainter>

KLiteMenu::KLiteMenu(QWidget *parent, ShadowType shadowType) : QMenu(parent), shadow(shadowType)
{
    if (KDrawHelper::canBlendWindows()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    }
}

void KLiteMenu::applyThemeClass(const QString &name, bool repaint)
{
    themeClassName = name;
    KDrawHelper::applyThemeFont(this, name);
    if (repaint)
        this->repaint();
}

QString KLiteMenu::themeClass() const
{
    return themeClassName;
}

int KLiteMenu::shadowWidth() const
{
    if (shadow == NoShadow || !testAttribute(Qt::WA_TranslucentBackground))
        return 0;
    return KLiteStyle::dpiScaledInt(6.0);
}

void KLiteMenu::paintEvent(QPaintEvent *event)
{
    {
        const QString name
            = themeClassName.isEmpty() ? QStringLiteral("KLiteMenu") : themeClassName;
        const bool rounded = testAttribute(Qt::WA_TranslucentBackground);
        const double radius = rounded ? KLiteStyle::dpiScaled(KDrawHelper::getNumberFromTheme(
                                  name, QStringLiteral("radius"), 6.0))
                                      : 0.0;
        const int band = shadowWidth();
        // The half pixel puts the one-pixel border on pixel centres, which keeps it sharp.
        const QRectF panel
            = QRectF(rect()).adjusted(band + 0.5, band + 0.5, -band - 0.5, -band - 0.5);
        // Lives in the inner block so that it ends before QMenu::paintEvent opens its own painter
        // on this widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        for (int i = band; i > 0; --i) {
            // Alpha falls outwards: with a band of 6 the innermost ring gets 40 * 6 / 36 = 6 and
            // the outermost 40 * 1 / 36 = 1.
            painter.setPen(QPen(QColor(0, 0, 0, 40 * (band - i + 1) / (band * band)), 1.0));
            painter.drawRoundedRect(panel.adjusted(-i, -i, i, i), radius + i, radius + i);
        }
        painter.setPen(QPen(KDrawHelper::getColorFromTheme(name, KDrawHelper::Prop_Border,
                                                           QColor(QStringLiteral("#1A0D0D0D"))),
                            1.0));
        painter.setBrush(
            KDrawHelper::getColorFromTheme(name, KDrawHelper::Prop_Background, QColor(Qt::white)));
        painter.drawRoundedRect(panel, radius, radius);
    }
    QMenu::paintEvent(event);
}
