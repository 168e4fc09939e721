#pragma once

#include "kliteprogresswidget.h"

// A spinning ring: a track circle and a rotating arc.
class KLiteProgressRing : public KLiteProgressWidget
{
    Q_OBJECT
public:
    explicit KLiteProgressRing(QWidget *parent = nullptr, bool autoStart = true);

    // Both in screen pixels; the radius is that of the ring's centre line.
    void setBorderWidth(int width);
    void setRadius(int radius);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int borderWidth;
    int radius;
};
