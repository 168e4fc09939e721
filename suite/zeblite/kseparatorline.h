#pragma once

#include <QWidget>

// A one-pixel line in the separator colour of the theme.
class KSeparatorLine : public QWidget
{
    Q_OBJECT
public:
    explicit KSeparatorLine(QWidget *parent = nullptr,
                            Qt::Orientation orientation = Qt::Horizontal);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation lineOrientation;
};
