/*
 * Paints a push button entirely by itself: a rounded background first, then icon and text side by
 * side within contentRect. Every colour passes through stateColor, which combines the theme, the
 * built-in table and the button's current state. contentSize feeds both the size hints and the
 * painting, so the space asked for matches the space used. The theme class name set by
 * applyThemeClass steers the later look-ups of colours and corner radius.
 */
#include "klitebutton.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QPainter>
#include <QStyle>

namespace {
int iconTextGap()
{
    return KLiteStyle::dpiScaledInt(4);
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
    // Makes Qt repaint when the pointer enters or leaves, which the hover look needs because
    // paintEvent reads underMouse().
    setAttribute(Qt::WA_Hover);
    setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    if (sizeType != CustomSize) {
        QFont f = font();
        f.setPixelSize(KLiteStyle::dpiScaledInt(sizeType == SmallSize ? 12 : 14));
        setFont(f);
    }
}

void KLiteButton::applyThemeClass(const QString &name, bool repaint)
{
    themeClassName = name;
    KDrawHelper::applyThemeFont(this, name);
    // A theme font can change the text's width, so the layout has to ask for the size hint again.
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
    // Alignment only moves the content within the same space, so a repaint is enough and the
    // geometry stays.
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
    // The gap counts only between an icon and a text. At scale 1 a 16 pixel icon alone gives 16;
    // with a text 40 wide it gives 16 + 4 + 40 = 60.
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
    // For the two fixed sizes the height is a lower bound: at scale 1 a NormalSize button with
    // content 20 high gets 32, while content 40 high still gets 40.
    if (sizeType != CustomSize)
        hint.setHeight(
            qMax(hint.height(), KLiteStyle::dpiScaledInt(sizeType == SmallSize ? 24 : 32)));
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

// The order settles overlapping states: disabled hides pressed, and pressed hides hover, although
// the pointer is usually over a button being pressed. A checked button counts as pressed for as
// long as it is checked. Null stands for the normal state.
const char *KLiteButton::stateName() const
{
    if (!isEnabled())
        return "disabled";
    if (isDown() || isChecked())
        return "pressed";
    return underMouse() ? "hover" : nullptr;
}

namespace {

// The built-in look where the theme has nothing: state shades for every button (no theme
// class), and the colours of the suite's own button classes.
struct BuiltInColor
{
    const char *themeClass;
    const char *property;
    const char *state;
    const char *color;
};

// A null class serves every button and a null state is the normal state. The colours are
// #AARRGGBB, so #0F0D0D0D is a dark shade with alpha 15 of 255 that lets the surface below show
// through.
const BuiltInColor builtInColors[] = {
    {nullptr, KDrawHelper::Prop_Background, "hover", "#0F0D0D0D"},
    {nullptr, KDrawHelper::Prop_Background, "pressed", "#1A0D0D0D"},
    {nullptr, KDrawHelper::Prop_Text, "disabled", "#4D0D0D0D"},
    {"KLiteContentDlgButton", KDrawHelper::Prop_Border, nullptr, "#260D0D0D"},
    {"KLiteContentDlgPrimaryButton", KDrawHelper::Prop_Background, nullptr, "#FF1F69E0"},
    {"KLiteContentDlgPrimaryButton", KDrawHelper::Prop_Background, "hover", "#FF3D7FE8"},
    {"KLiteContentDlgPrimaryButton", KDrawHelper::Prop_Background, "pressed", "#FF1A5AC4"},
    {"KLiteContentDlgPrimaryButton", KDrawHelper::Prop_Text, nullptr, "#FFFFFFFF"},
    {"KLiteContentDlgWarningButton", KDrawHelper::Prop_Background, nullptr, "#FFE5484D"},
    {"KLiteContentDlgWarningButton", KDrawHelper::Prop_Background, "hover", "#FFEC6468"},
    {"KLiteContentDlgWarningButton", KDrawHelper::Prop_Background, "pressed", "#FFC93A3F"},
    {"KLiteContentDlgWarningButton", KDrawHelper::Prop_Text, nullptr, "#FFFFFFFF"},
};

// The class's own entry first, then the one for every button.
const char *builtInColor(const QString &themeClass, const char *property, const char *state)
{
    const char *common = nullptr;
    for (const BuiltInColor &entry : builtInColors) {
        // qstrcmp accepts null pointers and takes two of them as equal, which is how a look-up for
        // the normal state finds the entries with a null state.
        if (qstrcmp(entry.property, property) != 0 || qstrcmp(entry.state, state) != 0)
            continue;
        // The common entry is only remembered, since an entry of the class itself may follow. A
        // pressed primary button thus gets #FF1A5AC4, while a class without a pressed entry gets
        // #1A0D0D0D.
        if (!entry.themeClass)
            common = entry.color;
        else if (themeClass == QLatin1String(entry.themeClass))
            return entry.color;
    }
    return common;
}

QColor orFallback(const char *color, const QColor &fallback)
{
    return color ? QColor(QLatin1String(color)) : fallback;
}

} // namespace

// The theme colour of the current state ("background:hover" ...), else of the normal
// state; without a theme the built-in look.
QColor KLiteButton::stateColor(const char *property, const QColor &fallback) const
{
    const QString name = themeClassName.isEmpty() ? QStringLiteral("KLiteButton") : themeClassName;
    const QColor normal = KDrawHelper::getColorFromTheme(
        name, QLatin1String(property), orFallback(builtInColor(name, property, nullptr), fallback));
    const char *state = stateName();
    if (!state)
        return normal;
    // The state's built-in shade goes before the normal colour, even when the normal colour came
    // from the theme. The normal colour serves where the table has no shade either: the text of a
    // hovered primary button stays as it is in the normal state.
    return KDrawHelper::getColorFromTheme(name, KDrawHelper::stateProperty(property, state),
                                          orFallback(builtInColor(name, property, state), normal));
}

void KLiteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString name = themeClassName.isEmpty() ? QStringLiteral("KLiteButton") : themeClassName;
    // The theme gives the radius in design pixels, so it is scaled here.
    const double radius = KLiteStyle::dpiScaled(
        KDrawHelper::getNumberFromTheme(name, QStringLiteral("radius"), 4.0));
    const QColor background = stateColor(KDrawHelper::Prop_Background, Qt::transparent);
    const QColor border = stateColor(KDrawHelper::Prop_Border, Qt::transparent);
    painter.setPen(border.alpha() ? QPen(border, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(background);
    // The half-pixel inset puts the one-pixel border on pixel centres, which keeps it sharp and
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QRect area = contentRect();
    // Content larger than the area is cut down to it, which leaves less width for the text below
    // and leads to its elision.
    const QSize content = contentSize().boundedTo(area.size());
    // A right-to-left layout mirrors the place of the box only; inside it the icon stays left of
    // the text.
    const QRect box = QStyle::alignedRect(layoutDirection(), contentAlignment, content, area);
    int x = box.left();
    if (!icon().isNull()) {
        const QRect iconRect(x, box.top() + (box.height() - iconSize().height()) / 2,
                             iconSize().width(), iconSize().height());
        const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
        icon().paint(&painter, iconRect, Qt::AlignCenter, iconMode(state), state);
        // QRect::right() is the last pixel inside, hence the + 1: an icon at 10 and 16 wide ends
        // at 25, and the text starts at 26 plus the gap.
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
