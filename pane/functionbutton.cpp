#include "functionbutton.h"

#include "klitebutton.h"
#include "klitestyle.h"
#include "klitetooltip.h"

#include <QEvent>

void applyFunctionButtonLook(KLiteButton *button, KLiteToolTip *toolTip)
{
    button->applyThemeClass(QStringLiteral("KPreviewFunctionButton"), false);
    button->setFixedHeight(KLiteStyle::dpiScaledInt(24.0));
    button->setMinimumWidth(KLiteStyle::dpiScaledInt(24.0));
    button->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    button->setContentsMargins(KLiteStyle::dpiScaledMargins(5, 5, 5, 5));
    if (toolTip) {
        toolTip->setPopupDirection(KLitePopupWidget::PopupBottom, true, 0, 0);
        toolTip->setDefaultText(button->text());
    }
}

void setButtonCompact(bool compact, KLiteButton *button, const QString &text)
{
    if (compact) {
        button->setText(QString());
        button->setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
        return;
    }
    button->setText(text);
    button->setToolTip(QString());
    button->setFixedHeight(KLiteStyle::dpiScaledInt(24.0));
    button->setMinimumWidth(KLiteStyle::dpiScaledInt(24.0));
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->adjustSize();
}

bool handleCompactToolTip(KLiteButton *button, KLiteToolTip *toolTip, QEvent *event)
{
    if (!toolTip || !button->text().isEmpty())
        return false;
    if (event->type() == QEvent::Enter) {
        toolTip->popup(button, true, false, false);
        return true;
    }
    if (event->type() == QEvent::Leave) {
        toolTip->hide();
        return true;
    }
    return false;
}
