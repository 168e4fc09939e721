#pragma once

#include <QMenu>

// A menu with the suite look: a rounded panel, with DropShadow a soft shadow around it
// (the space for it comes from KLiteStyle as the menu's panel width).
class KLiteMenu : public QMenu
{
    Q_OBJECT
public:
    enum ShadowType { NoShadow, DropShadow };

    explicit KLiteMenu(QWidget *parent = nullptr, ShadowType shadow = NoShadow);

    void applyThemeClass(const QString &themeClass, bool repaint);
    QString themeClass() const;
    // Width of the shadow band around the panel, in screen pixels.
    int shadowWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShadowType shadow = NoShadow;
    QString themeClassName;
};
