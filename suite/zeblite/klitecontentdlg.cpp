/*
 * Builds a frameless dialog from nested layouts: a title row with a close box, a body with an
 * optional icon beside the content column, and a row of buttons. The constructor sets up this
 * frame; setCustomContentWidget and addButton fill it afterwards. An added button ends the dialog
 * with its own result, while the close box rejects it. As there is no system frame, paintEvent
 * draws the border and background.
 */
#include "klitecontentdlg.h"

#include "kdrawhelper.h"
#include "klitebutton.h"
#include "klitelabel.h"
#include "klitestyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A thin cross, drawn for the close box.
QIcon crossIcon()
{
    const int side = KLiteStyle::dpiScaledInt(16);
    QPixmap pixmap(side, side);
    // A new pixmap has undefined content, so it is cleared before the cross is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QStringLiteral("#B20D0D0D")), KLiteStyle::dpiScaled(1.2),
                        Qt::SolidLine, Qt::RoundCap));
    // A quarter of the side stays free all round: with a side of 16 the strokes run from 4 to 12.
    const double in = side * 0.25;
    painter.drawLine(QPointF(in, in), QPointF(side - in, side - in));
    painter.drawLine(QPointF(side - in, in), QPointF(in, side - in));
    return QIcon(pixmap);
}

QString buttonThemeClass(KLiteContentDlg::ButtonType type)
{
    switch (type) {
    case KLiteContentDlg::PrimaryButton:
        return QStringLiteral("KLiteContentDlgPrimaryButton");
    case KLiteContentDlg::WarningButton:
        return QStringLiteral("KLiteContentDlgWarningButton");
    case KLiteContentDlg::NormalButton:
        break;
    }
    return QStringLiteral("KLiteContentDlgButton");
}

QLabel *newIconLabel(KLiteContentDlg::IconType type, QWidget *parent)
{
    // Any type but WarningIcon gets the information picture, so NoIcon has to be sorted out before
    // the call, as the constructor does.
    const QStyle::StandardPixmap pixmap = type == KLiteContentDlg::WarningIcon
        ? QStyle::SP_MessageBoxWarning
        : QStyle::SP_MessageBoxInformation;
    auto *label = new QLabel(parent);
    const int side = KLiteStyle::dpiScaledInt(32);
    label->setPixmap(parent->style()->standardIcon(pixmap).pixmap(side, side));
    label->setAlignment(Qt::AlignTop);
    return label;
}

} // namespace

KLiteContentDlg::KLiteContentDlg(QWidget *parent, IconType iconType)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      titleLabel(new KLiteLabel(this)),
      closeBox(new KLiteButton(crossIcon(), QString(), this, KLiteButton::CustomSize)),
      contentLayout(new QVBoxLayout),
      buttonRow(new QHBoxLayout)
{
    titleLabel->applyThemeClass(QStringLiteral("KLiteContentDlgTitle"), false);
    // Set after the theme class, so that size and weight hold even over a font that the class
    // brings.
    QFont titleFont = titleLabel->font();
    titleFont.setPixelSize(KLiteStyle::dpiScaledInt(16));
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    closeBox->setObjectName(QStringLiteral("klitecontentdlg_close_btn"));
    closeBox->setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
    connect(closeBox, &KLiteButton::clicked, this, &QDialog::reject);

    auto *titleRow = new QHBoxLayout;
    // The stretch gives the title all spare width and keeps the close box at the far end of the
    // row.
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(closeBox, 0, Qt::AlignTop);

    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(KLiteStyle::dpiScaledInt(8));
    auto *body = new QHBoxLayout;
    body->setSpacing(KLiteStyle::dpiScaledInt(12));
    if (iconType != NoIcon)
        body->addWidget(newIconLabel(iconType, this));
    body->addLayout(contentLayout, 1);

    buttonRow->setSpacing(KLiteStyle::dpiScaledInt(8));
    // The stretch comes first and addButton appends behind it, so the buttons gather at the far
    // end in the order they were added.
    buttonRow->addStretch();

    // Only this layout is installed on the dialog. The rows above, contentLayout and buttonRow
    // included, get their owner by being nested in it.
    auto *panel = new QVBoxLayout(this);
    panel->setContentsMargins(KLiteStyle::dpiScaledMargins(20, 14, 14, 20));
    panel->setSpacing(0);
    panel->addLayout(titleRow);
    panel->addSpacing(KLiteStyle::dpiScaledInt(12));
    panel->addLayout(body, 1);
    panel->addSpacing(KLiteStyle::dpiScaledInt(24));
    panel->addLayout(buttonRow);
    setMinimumWidth(KLiteStyle::dpiScaledInt(400));
}

void KLiteContentDlg::setTitle(const QString &title)
{
    titleLabel->setText(title);
    setWindowTitle(title);
}

QString KLiteContentDlg::title() const
{
    return titleLabel->text();
}

KLiteButton *KLiteContentDlg::addButton(ButtonType type, const QString &text, int result)
{
    auto *button = new KLiteButton(text, this, KLiteButton::NormalSize);
    // The name is built from the result: result 1 gives klitecontentdlg_button_1, and two buttons
    // with the same result share a name.
    button->setObjectName(QStringLiteral("klitecontentdlg_button_%1").arg(result));
    button->applyThemeClass(buttonThemeClass(type), false);
    // KLiteButton adds these margins to its size hint: at scale 1 a text 60 wide asks for 92,
    // while one 30 wide asks for 62 and is held at the minimum of 80.
    button->setContentsMargins(KLiteStyle::dpiScaledMargins(16, 0, 16, 0));
    button->setMinimumWidth(KLiteStyle::dpiScaledInt(80));
    connect(button, &KLiteButton::clicked, this, [this, result] { done(result); });
    buttonRow->addWidget(button);
    return button;
}

void KLiteContentDlg::setContentAlignment(Qt::Alignment alignment)
{
    // Across, the content keeps the area's width, so that wrapped text gets the height it
    // needs at that width; it starts at the left either way.
    contentLayout->setAlignment(alignment & Qt::AlignVertical_Mask);
}

void KLiteContentDlg::setCustomContentWidget(QWidget *widget, int index, Qt::Alignment alignment)
{
    // A negative index appends, as usual for QBoxLayout. The dialog becomes the widget's parent
    // and so deletes it with itself.
    contentLayout->insertWidget(index, widget, 0, alignment);
}

void KLiteContentDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(KDrawHelper::getColorFromTheme(QStringLiteral("KLiteContentDlg"),
                                                  KDrawHelper::Prop_Border,
                                                  QColor(QStringLiteral("#260D0D0D"))));
    painter.setBrush(KDrawHelper::getColorFromTheme(
        QStringLiteral("KLiteContentDlg"), KDrawHelper::Prop_Background, QColor(Qt::white)));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
    // shrinking: a dialog 400 wide gets its edges at 0 and 399.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
