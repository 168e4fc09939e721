#pragma once

#include <QMargins>
#include <QProxyStyle>
#include <QSize>

// The suite's proxy style and its design-pixel scaling. Design pixels are scaled by the
// primary screen's logical DPI / 96. The style draws menus (rounded rows, separators,
// a shadowed panel for KLiteMenu) and lays out KLiteScrollBar; everything else goes to
// the base style. The proxy never takes the style it is given: it works over its own
// instance of the same kind (found by the style's name), or of the desktop's default style.
class KLiteStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit KLiteStyle(QStyle *base = nullptr);

    static double dpiScaled(double value);
    // dpiScaled in whole pixels, truncated toward zero.
    static int dpiScaledInt(double value);
    static QSize dpiScaledSize(int width, int height);
    // An invalid size stays invalid.
    static QSize dpiScaledSize(const QSize &size);
    static QMargins dpiScaledMargins(int left, int top, int right, int bottom);

    // Factor of the suite UI font size (KFontHelper::uiFontSize); 1.0 by default.
    static void setUIFontScaleFactor(double factor);
    static double uiFontScaleFactor();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
    void drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    QSize menuItemSize(const QStyleOption *option, const QSize &size) const;
    QRect scrollBarRect(const QStyleOptionComplex *option, SubControl sub,
                        const QWidget *widget) const;
};
