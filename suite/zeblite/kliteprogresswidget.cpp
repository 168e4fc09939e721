/*
 * Advances an angle on a timer and requests a repaint at each step. The started flag records that
 * animation is wanted, but the timer runs only while the widget is also visible, so hiding pauses
 * it and showing resumes from the same angle.
 */
#include "kliteprogresswidget.h"

KLiteProgressWidget::KLiteProgressWidget(QWidget *parent, bool autoStart)
    : QWidget(parent), started(autoStart)
{
    timer.setInterval(33);
    connect(&timer, &QTimer::timeout, this, &KLiteProgressWidget::step);
}

void KLiteProgressWidget::setWaitingTailStyle(bool tail)
{
    tailStyle = tail;
    update();
}

bool KLiteProgressWidget::waitingTailStyle() const
{
    return tailStyle;
}

void KLiteProgressWidget::start()
{
    started = true;
    if (isVisible())
        timer.start();
}

void KLiteProgressWidget::stop()
{
    started = false;
    timer.stop();
}

bool KLiteProgressWidget::isAnimating() const
{
    return timer.isActive();
}

void KLiteProgressWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (started)
        timer.start();
}

void KLiteProgressWidget::hideEvent(QHideEvent *event)
{
    timer.stop();
    QWidget::hideEvent(event);
}

int KLiteProgressWidget::phase() const
{
    return angle;
}

void KLiteProgressWidget::step()
{
    // Thirty steps of 12 degrees, 33 ms apart, make a turn in about a second.
    angle = (angle + 12) % 360;
    update();
}
