#pragma once

#include "klitelabel.h"

#include <QColor>

// A label that emits labelClicked for a left click (press and release on it) and draws
// its text in a colour of its own while idle, hovered and pressed. An invalid colour
// leaves the label's palette colour (its theme class's or the default) for that state.
class KLiteClickableLabel : public KLiteLabel
{
    Q_OBJECT
public:
    explicit KLiteClickableLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit KLiteClickableLabel(const QString &text, QWidget *parent = nullptr,
                                 Qt::WindowFlags flags = {});

    void setNormalColor(const QColor &color);
    void setHoverColor(const QColor &color);
    void setActiveColor(const QColor &color);
    QColor normalColor() const;
    QColor hoverColor() const;
    QColor activeColor() const;

    // The colour the text is drawn in now.
    QColor textColor() const;

signals:
    void labelClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void init();
    QColor stateColor() const;
    void applyStateColor();

    QColor normal;
    QColor hover;
    QColor active;
    // The palette's own text colour, shown where a state has no valid colour.
    QColor paletteColor;
    bool hovered = false;
    bool pressed = false;
    bool applying = false;
};
