/*
 * Paints a rounded panel and its shadow from one set of measures built by shadowArgs.
 * shadowMargins derives the free room from those same measures, so content laid out with these
 * margins lines up with the painted panel. Both ask KDrawHelper::showsShadow anew on each call, so
 * a change in that answer reaches them without any stored state.
 */
#include "klitecard.h"

#include "klitestyle.h"

#include <QPainter>

namespace {

const QString defaultThemeClass = QStringLiteral("KLiteCard");

} // namespace

KLiteCard::KLiteCard(QWidget *parent, Qt::WindowFlags flags) : KLiteWidget(parent, flags) { }

KDrawHelper::KDrawShadowArgs KLiteCard::shadowArgs() const
{
    const QString name = themeClass().isEmpty() ? defaultThemeClass : themeClass();
    KDrawHelper::KDrawShadowArgs args(name);
    args.blurRadius = KLiteStyle::dpiScaledInt(16.0);
    args.offsetY = KLiteStyle::dpiScaledInt(4.0);
    args.rect = rect();
    args.borderRadius = KLiteStyle::dpiScaled(
        KDrawHelper::getNumberFromTheme(name, QStringLiteral("radius"), 8.0));
    return args;
}

QMargins KLiteCard::shadowMargins() const
{
    return KDrawHelper::showsShadow(this) ? KDrawHelper::contentsMarginsOfShadow(shadowArgs())
                                          : QMargins();
}

void KLiteCard::paintEvent(QPaintEvent *)
{
    const KDrawHelper::KDrawShadowArgs args = shadowArgs();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF panel(rect());
    double radius = args.borderRadius;
    if (KDrawHelper::showsShadow(this)) {
        KDrawHelper::drawShadowBorder(&painter, args);
        panel = QRectF(rect().marginsRemoved(shadowMargins()));
    } else if (isWindow()) {
        // Without a shadow the panel fills the whole window, and rounding it would leave the
        // corners outside the curve unpainted, so they become square.
        radius = 0.0;
    }
    const QColor border = KDrawHelper::getColorFromTheme(args.name, KDrawHelper::Prop_Border,
                                                         QColor(QStringLiteral("#140D0D0D")));
    painter.setPen(border.alpha() ? QPen(border, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(
        KDrawHelper::getColorFromTheme(args.name, KDrawHelper::Prop_Background, QColor(Qt::white)));
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
