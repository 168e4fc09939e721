#include "klitewidget.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QPainter>

KLiteWidget::KLiteWidget(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) { }

void KLiteWidget::applyThemeClass(const QString &name, bool repaint)
{
    themeClassName = name;
    if (repaint)
        this->repaint();
}

QString KLiteWidget::themeClass() const
{
    return themeClassName;
}

void KLiteWidget::paintEvent(QPaintEvent *)
{
    if (themeClassName.isEmpty())
        return;
    const QColor background = KDrawHelper::getColorFromTheme(
        themeClassName, KDrawHelper::Prop_Background, Qt::transparent);
    const QColor border
        = KDrawHelper::getColorFromTheme(themeClassName, KDrawHelper::Prop_Border, Qt::transparent);
    if (!background.alpha() && !border.alpha())
        return;
    const double radius = KLiteStyle::dpiScaled(
        KDrawHelper::getNumberFromTheme(themeClassName, QStringLiteral("radius"), 0.0));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border.alpha() ? QPen(border, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
