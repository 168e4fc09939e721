#pragma once

#include <QLabel>

// A label that takes its text colour and font from its theme class.
class KLiteLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KLiteLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit KLiteLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // Sets the palette's WindowText colour and the font from the theme class when the
    // theme has them; repaint redraws at once.
    void applyThemeClass(const QString &themeClass, bool repaint);
    QString themeClass() const;

private:
    QString themeClassName;
};
