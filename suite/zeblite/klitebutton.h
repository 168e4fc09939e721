#pragma once

#include <QPushButton>

// A flat push button with the suite look: rounded background on hover and press, icon
// and text laid out inside the contents margins, colours from its theme class.
// With an empty text it shows the icon alone, centred (the compact look).
class KLiteButton : public QPushButton
{
    Q_OBJECT
public:
    enum SizeType {
        SmallSize, // 24 design pixels high, 12 px text
        NormalSize, // 32 design pixels high, 14 px text
        CustomSize // height from the contents and the contents margins, font unchanged
    };

    explicit KLiteButton(QWidget *parent = nullptr, SizeType sizeType = NormalSize);
    KLiteButton(const QString &text, QWidget *parent = nullptr, SizeType sizeType = NormalSize);
    KLiteButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr,
                SizeType sizeType = NormalSize);

    // Takes colours (and a font, when the theme has one) from the theme class;
    // repaint redraws at once.
    void applyThemeClass(const QString &themeClass, bool repaint);
    QString themeClass() const;

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The rectangle that icon and text share; subclasses keep space beside it.
    virtual QRect contentRect() const;
    QColor stateColor(const char *property, const QColor &fallback) const;
    QSize contentSize() const;

private:
    void init(SizeType sizeType);
    const char *stateName() const;
    QIcon::Mode iconMode(QIcon::State state) const;

    SizeType sizeType = NormalSize;
    QString themeClassName;
    Qt::Alignment contentAlignment = Qt::AlignCenter;
};
