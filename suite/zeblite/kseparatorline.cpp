#include "kseparatorline.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QPainter>

KSeparatorLine::KSeparatorLine(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent), lineOrientation(orientation)
{
    if (orientation == Qt::Vertical)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize KSeparatorLine::sizeHint() const
{
    const int thin = qMax(1, KLiteStyle::dpiScaledInt(1.0));
    const int length = KLiteStyle::dpiScaledInt(16.0);
    return lineOrientation == Qt::Vertical ? QSize(thin, length) : QSize(length, thin);
}

void KSeparatorLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(),
                     KDrawHelper::getColorFromTheme(QStringLiteral("KSeparatorLine"),
                                                    KDrawHelper::Prop_Background,
                                                    QColor(QStringLiteral("#1A0D0D0D"))));
}
