#pragma once

#include <QWidget>

// A plain container that paints the rounded background and border of its theme class
// ("background", "border", "radius" in design pixels); nothing without a theme.
class KLiteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KLiteWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void applyThemeClass(const QString &themeClass, bool repaint);
    QString themeClass() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString themeClassName;
};
