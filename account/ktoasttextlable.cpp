/*
 * Spreads one text over two labels supplied by the owner and makes the whole widget clickable.
 * Both labels must have been set first; until then setText leaves everything as it is.
 */
#include "ktoasttextlable.h"

#include "klitelabel.h"

#include <QMouseEvent>

KToastTextLable::KToastTextLable(QWidget *parent, Qt::WindowFlags flags)
    : KLiteWidget(parent, flags)
{ }

void KToastTextLable::setLabels(KLiteLabel *color, KLiteLabel *plain)
{
    colorLabel = color;
    plainLabel = plain;
}

KLiteLabel *KToastTextLable::colorPartLabel() const
{
    return colorLabel;
}

KLiteLabel *KToastTextLable::plainPartLabel() const
{
    return plainLabel;
}

void KToastTextLable::setText(const QString &text)
{
    if (!colorLabel || !plainLabel)
        return;
    // Empty parts are dropped and parts after the second are ignored: "A*B" gives A and B, "A*B*C"
    // also shows just A and B, and "**" gives no part at all.
    const QStringList parts = text.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        colorLabel->setText(QString());
        plainLabel->setText(QString());
        colorLabel->hide();
        plainLabel->hide();
    } else if (parts.size() == 1) {
        // A lone part is always plain, wherever the star stood: "A", "A*" and "*A" look the same.
        plainLabel->setText(parts.first());
        plainLabel->show();
        colorLabel->hide();
    } else {
        colorLabel->setText(parts.at(0));
        plainLabel->setText(parts.at(1));
        colorLabel->show();
        plainLabel->show();
    }
}

void KToastTextLable::setTextAndColor(const QString &text, const QColor &color)
{
    setText(text);
    if (!color.isValid() || !colorLabel)
        return;
    // A fresh palette sets the text colour alone, so the other roles are still inherited.
    QPalette pal;
    pal.setColor(QPalette::WindowText, color);
    colorLabel->setPalette(pal);
}

void KToastTextLable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    KLiteWidget::mousePressEvent(event);
}

void KToastTextLable::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    KLiteWidget::enterEvent(event);
}

void KToastTextLable::leaveEvent(QEvent *event)
{
    unsetCursor();
    KLiteWidget::leaveEvent(event);
}
