#include "klitetooltip.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QPainter>

namespace {
const QString themeClassName = QStringLiteral("KLiteToolTip");

QMargins padding()
{
    return KLiteStyle::dpiScaledMargins(8, 4, 8, 4);
}
} // namespace

KLiteToolTip::KLiteToolTip(QWidget *owner) : KLitePopupWidget(owner)
{
    QFont f = font();
    f.setPixelSize(KLiteStyle::dpiScaledInt(12.0));
    setFont(KDrawHelper::getFontFromThemeWithDpi(themeClassName, KDrawHelper::Prop_Text, f));
}

void KLiteToolTip::setDefaultText(const QString &text)
{
    tipText = text;
    if (isVisible())
        adjustSize();
    update();
}

QString KLiteToolTip::text() const
{
    return tipText;
}

QSize KLiteToolTip::sizeHint() const
{
    const QMargins m = padding();
    return QSize(fontMetrics().horizontalAdvance(tipText), fontMetrics().height())
        + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void KLiteToolTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius
        = testAttribute(Qt::WA_TranslucentBackground) ? KLiteStyle::dpiScaled(4.0) : 0.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(KDrawHelper::getColorFromTheme(themeClassName, KDrawHelper::Prop_Background,
                                                    QColor(QStringLiteral("#E6262626"))));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setPen(
        KDrawHelper::getColorFromTheme(themeClassName, KDrawHelper::Prop_Text, QColor(Qt::white)));
    painter.drawText(rect().marginsRemoved(padding()), Qt::AlignCenter | Qt::TextSingleLine,
                     tipText);
}
