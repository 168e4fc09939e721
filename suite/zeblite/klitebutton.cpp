#include "klitebutton.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QPainter>
#include <QStyle>

namespace {
int scaled(double value)
{
    return int(KLiteStyle::dpiScaled(value));
}

int iconTextGap()
{
    return scaled(4);
}
} // namespace

KLiteButton::KLiteButton(QWidget *parent, SizeType sizeType) : QPushButton(parent)
{
    init(sizeType);
}

KLiteButton::KLiteButton(const QString &text, QWidget *parent, SizeType sizeType)
    : QPushButton(text, parent)
{
    init(sizeType);
}

KLiteButton::KLiteButton(const QIcon &icon, const QString &text, QWidget *parent, SizeType sizeType)
    : QPushButton(icon, text, parent)
{
    init(sizeType);
}

void KLiteButton::init(SizeType type)
{
    sizeType = type;
    setFlat(true);
    setAttribute(Qt::WA_Hover);
    setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    if (sizeType != CustomSize) {
        QFont f = font();
        f.setPixelSize(scaled(sizeType == SmallSize ? 12 : 14));
        setFont(f);
    }
}

void KLiteButton::applyThemeClass(const QString &name, bool repaint)
{
    themeClassName = name;
    KDrawHelper::applyThemeFont(this, name);
    updateGeometry();
    if (repaint)
        this->repaint();
}

QString KLiteButton::themeClass() const
{
    return themeClassName;
}

void KLiteButton::setAlignment(Qt::Alignment alignment)
{
    contentAlignment = alignment;
    update();
}

Qt::Alignment KLiteButton::alignment() const
{
    return contentAlignment;
}

QSize KLiteButton::contentSize() const
{
    const bool hasIcon = !icon().isNull();
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const int width = (hasIcon ? iconSize().width() : 0)
        + (hasIcon && textWidth ? iconTextGap() : 0) + textWidth;
    const int height
        = qMax(hasIcon ? iconSize().height() : 0, text().isEmpty() ? 0 : fontMetrics().height());
    return QSize(width, height);
}

QSize KLiteButton::sizeHint() const
{
    const QMargins m = contentsMargins();
    QSize hint = contentSize() + QSize(m.left() + m.right(), m.top() + m.bottom());
    if (sizeType != CustomSize)
        hint.setHeight(qMax(hint.height(), scaled(sizeType == SmallSize ? 24 : 32)));
    return hint;
}

QSize KLiteButton::minimumSizeHint() const
{
    return sizeHint();
}

QRect KLiteButton::contentRect() const
{
    return contentsRect();
}

// While pressed, the icon's own Selected picture; an icon without one keeps the hover
// picture rather than a tinted copy.
QIcon::Mode KLiteButton::iconMode(QIcon::State state) const
{
    if (!isEnabled())
        return QIcon::Disabled;
    if (isDown() && !icon().availableSizes(QIcon::Selected, state).isEmpty())
        return QIcon::Selected;
    return underMouse() ? QIcon::Active : QIcon::Normal;
}

const char *KLiteButton::stateName() const
{
    if (!isEnabled())
        return "disabled";
    if (isDown() || isChecked())
        return "pressed";
    return underMouse() ? "hover" : nullptr;
}

// The theme colour of the current state ("background:hover" ...), else of the normal
// state; the built-in look shades the background on hover and press and fades
// disabled text.
QColor KLiteButton::stateColor(const char *property, const QColor &fallback) const
{
    struct StateDefault
    {
        const char *property;
        const char *state;
        const char *color;
    };
    static const StateDefault defaults[] = {
        {KDrawHelper::Prop_Background, "hover", "#0F0D0D0D"},
        {KDrawHelper::Prop_Background, "pressed", "#1A0D0D0D"},
        {KDrawHelper::Prop_Text, "disabled", "#4D0D0D0D"},
    };
    const QString name = themeClassName.isEmpty() ? QStringLiteral("KLiteButton") : themeClassName;
    const QColor normal = KDrawHelper::getColorFromTheme(name, QLatin1String(property), fallback);
    const char *state = stateName();
    if (!state)
        return normal;
    QColor stateFallback = normal;
    for (const StateDefault &d : defaults) {
        if (qstrcmp(d.property, property) == 0 && qstrcmp(d.state, state) == 0)
            stateFallback = QColor(QLatin1String(d.color));
    }
    return KDrawHelper::getColorFromTheme(name, KDrawHelper::stateProperty(property, state),
                                          stateFallback);
}

void KLiteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString name = themeClassName.isEmpty() ? QStringLiteral("KLiteButton") : themeClassName;
    const double radius = KLiteStyle::dpiScaled(
        KDrawHelper::getNumberFromTheme(name, QStringLiteral("radius"), 4.0));
    const QColor background = stateColor(KDrawHelper::Prop_Background, Qt::transparent);
    const QColor border = stateColor(KDrawHelper::Prop_Border, Qt::transparent);
    painter.setPen(border.alpha() ? QPen(border, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QRect area = contentRect();
    const QSize content = contentSize().boundedTo(area.size());
    const QRect box = QStyle::alignedRect(layoutDirection(), contentAlignment, content, area);
    int x = box.left();
    if (!icon().isNull()) {
        const QRect iconRect(x, box.top() + (box.height() - iconSize().height()) / 2,
                             iconSize().width(), iconSize().height());
        const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
        icon().paint(&painter, iconRect, Qt::AlignCenter, iconMode(state), state);
        x = iconRect.right() + 1 + iconTextGap();
    }
    if (!text().isEmpty()) {
        painter.setPen(stateColor(KDrawHelper::Prop_Text, QColor(QStringLiteral("#E50D0D0D"))));
        const QRect textRect(x, box.top(), box.right() + 1 - x, box.height());
        const bool fits = fontMetrics().horizontalAdvance(text()) <= textRect.width();
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         fits ? text()
                              : fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    }
}
