/*
 * Turns mouse events into a text colour and a click signal. The events set the hovered and pressed
 * flags, and applyStateColor writes the resulting colour into the label's own palette. That write
 * raises a palette change itself, so the applying flag separates it from changes made outside,
 * which renew the fallback in paletteColor.
 */
#include "kliteclickablelabel.h"

#include <QEvent>
#include <QMouseEvent>

KLiteClickableLabel::KLiteClickableLabel(QWidget *parent, Qt::WindowFlags flags)
    : KLiteLabel(parent, flags)
{
    init();
}

KLiteClickableLabel::KLiteClickableLabel(const QString &text, QWidget *parent,
                                         Qt::WindowFlags flags)
    : KLiteLabel(text, parent, flags)
{
    init();
}

void KLiteClickableLabel::init()
{
    setAttribute(Qt::WA_Hover);
    // Read before any state colour is written, so it holds the label's own text colour.
    paletteColor = palette().color(QPalette::WindowText);
}

void KLiteClickableLabel::setNormalColor(const QColor &color)
{
    normal = color;
    applyStateColor();
}

void KLiteClickableLabel::setHoverColor(const QColor &color)
{
    hover = color;
    applyStateColor();
}

void KLiteClickableLabel::setActiveColor(const QColor &color)
{
    active = color;
    applyStateColor();
}

QColor KLiteClickableLabel::normalColor() const
{
    return normal;
}

QColor KLiteClickableLabel::hoverColor() const
{
    return hover;
}

QColor KLiteClickableLabel::activeColor() const
{
    return active;
}

QColor KLiteClickableLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

QColor KLiteClickableLabel::stateColor() const
{
    // Pressed wins over hovered. An invalid colour falls back to paletteColor, not to another
    // state's colour: with only a normal colour set, hovering shows the palette's colour.
    const QColor &color = pressed ? active : hovered ? hover : normal;
    return color.isValid() ? color : paletteColor;
}

void KLiteClickableLabel::applyStateColor()
{
    const QColor color = stateColor();
    if (palette().color(QPalette::WindowText) == color)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    // setPalette delivers the change event before it returns. Without the flag, changeEvent would
    // take the state colour for the label's own.
    applying = true;
    setPalette(pal);
    applying = false;
}

void KLiteClickableLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = true;
        applyStateColor();
    }
    KLiteLabel::mousePressEvent(event);
}

void KLiteClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Worked out before pressed is cleared below; a release outside the label gives no click.
    const bool click
        = pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    if (event->button() == Qt::LeftButton) {
        pressed = false;
        applyStateColor();
    }
    KLiteLabel::mouseReleaseEvent(event);
    // Comes last, so nothing here touches the label after the slots have run.
    if (click)
        emit labelClicked();
}

void KLiteClickableLabel::enterEvent(QEvent *event)
{
    hovered = true;
    applyStateColor();
    KLiteLabel::enterEvent(event);
}

void KLiteClickableLabel::leaveEvent(QEvent *event)
{
    hovered = false;
    applyStateColor();
    KLiteLabel::leaveEvent(event);
}

// A palette set from outside (a theme class, the owner) gives the fallback colour.
void KLiteClickableLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && !applying) {
        paletteColor = palette().color(QPalette::WindowText);
        applyStateColor();
    }
    KLiteLabel::changeEvent(event);
}
