#pragma once

#include <QTimer>
#include <QWidget>

// Base of the waiting indicators: an animation step timer that runs while the widget
// is visible (autoStart) or between start() and stop().
class KLiteProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KLiteProgressWidget(QWidget *parent = nullptr, bool autoStart = true);

    // The tail style draws the moving arc fading out behind its head.
    void setWaitingTailStyle(bool tail);
    bool waitingTailStyle() const;

    void start();
    void stop();
    bool isAnimating() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Current animation phase in degrees, 0 to 359.
    int phase() const;

private:
    void step();

    bool tailStyle = false;
    bool started = false;
    int angle = 0;
    QTimer timer;
};
