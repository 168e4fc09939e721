/*
 * Offers AI functions as a row inside a context menu, with a side menu that opens on hover. An
 * event filter sees the pointer enter the arrow and pops the side menu up; a single-shot timer
 * then re-arms itself until the pointer is outside both arrow and menu. The button and the menu
 * rows end in the same handler, which closes the enclosing menu and emits the signal. The function
 * maps are read only while the row is built, since the handlers hold their own copies of the
 * strings.
 */
#include "previewaimenucontainer.h"

#include "kdrawhelper.h"
#include "klitebutton.h"
#include "klitemenu.h"
#include "klitestyle.h"
#include "kseparatorline.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace {

// Screen coordinates, to match QCursor::pos, which is global too.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

const QString funcNameKey = QStringLiteral("funcName");
const QString funcKeyKey = QStringLiteral("funcKey");
// Time between two hover checks. A pointer crossing from the arrow to the menu goes unnoticed
// unless a check falls while it is in between.
const int hoverPollMs = 300;

} // namespace

PreviewAiMenuContainer::PreviewAiMenuContainer(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

PreviewAiMenuContainer::~PreviewAiMenuContainer() = default;

void PreviewAiMenuContainer::setAiFuncs(const AiFuncList &funcs)
{
    // mainButton doubles as the mark that the row is built: a second pass would try to put another
    // layout on the widget. The call of first() below needs a non-empty list.
    if (funcs.isEmpty() || mainButton)
        return;
    setContentsMargins(KLiteStyle::dpiScaledMargins(3, 3, 3, 3));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    const AiFunc &first = funcs.first();
    mainButton = new KLiteButton(first.value(funcNameKey), this, KLiteButton::CustomSize);
    mainButton->setObjectName(QStringLiteral("arcpane_mainai_btn"));
    mainButton->applyThemeClass(QStringLiteral("KPreviewAiMainBtn"), false);
    mainButton->setFixedHeight(KLiteStyle::dpiScaledInt(32.0));
    mainButton->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mainButton->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 0, 8, 0));
    // Copied for the lambda, as first refers into the caller's list, which may be gone by the time
    // of a click.
    const QString firstKey = first.value(funcKeyKey);
    const QString firstName = first.value(funcNameKey);
    connect(mainButton, &KLiteButton::clicked, this,
            [this, firstKey, firstName] { onAiFuncTriggered(firstKey, firstName); });
    layout->addWidget(mainButton);
    // With one function secondaryMenu stays null, which is what the hover methods test.
    if (funcs.size() == 1)
        return;

    secondaryMenu = new KLiteMenu(this, KLiteMenu::DropShadow);
    secondaryMenu->setObjectName(QStringLiteral("arcpane_secondary_aimenu"));
    // Created after the menu, so that the menu goes first when the container is destroyed.
    auto *menuStyle = new KLiteStyle(style());
    // setStyle does not take ownership, so the container is made the owner here.
    menuStyle->setParent(this);
    secondaryMenu->setStyle(menuStyle);
    secondaryMenu->applyThemeClass(QStringLiteral("KPreviewAiBtnMenu"), false);
    secondaryMenu->setContentsMargins(KLiteStyle::dpiScaledMargins(3, 4, 3, 4));
    // However the menu closes, by a pick, a click elsewhere or the hover check, the arrow gets its
    // normal look back here.
    connect(secondaryMenu, &KLiteMenu::aboutToHide, this,
            [this] { setSplitButtonLook(QStringLiteral("KPreviewAiAreaSplitBtn_Normal")); });

    splitButton = new KLiteButton(this, KLiteButton::CustomSize);
    splitButton->setObjectName(QStringLiteral("arcpane_aimenuesplit_btn"));
    splitButton->setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
    splitButton->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    splitButton->setIcon(KDrawHelper::loadIcon(QStringLiteral(":/icons_svg/arrow_right.svg")));
    splitButton->installEventFilter(this);

    auto *separator = new KSeparatorLine(this, Qt::Vertical);
    separator->setFixedHeight(KLiteStyle::dpiScaledInt(20.0));

    layout->addWidget(separator);
    layout->addWidget(splitButton);

    // The first function is listed again: three functions give the button and three menu rows.
    for (const AiFunc &func : funcs) {
        const QString key = func.value(funcKeyKey);
        const QString name = func.value(funcNameKey);
        QAction *row = secondaryMenu->addAction(name);
        row->setObjectName(QStringLiteral("tovizip_") + key + QStringLiteral("_action"));
        connect(row, &QAction::triggered, this,
                [this, key, name] { onAiFuncTriggered(key, name); });
    }
}

void PreviewAiMenuContainer::onAiFuncTriggered(const QString &funcKey, const QString &funcName)
{
    // Closed before the signal, so that directly connected receivers run with the menu already
    // hidden. Under a parent that is not a menu only the signal is sent.
    if (auto *menu = qobject_cast<QMenu *>(parentWidget()))
        menu->close();
    emit invokeComponentAiFunc(funcKey, funcName);
}

bool PreviewAiMenuContainer::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only noted and then passed on, so the button still does its own hover handling.
    if (watched == splitButton && event->type() == QEvent::Enter)
        openSecondaryMenu();
    return QWidget::eventFilter(watched, event);
}

// Opens the menu just right of the container, or left of it when it would pass the right
// edge of the screen there, and starts a hover poll.
void PreviewAiMenuContainer::openSecondaryMenu()
{
    if (!secondaryMenu)
        return;
    setSplitButtonLook(QStringLiteral("KPreviewAiAreaSplitBtn_Hover"));
    // With the container at x 1700, 180 wide, a menu of 150 would span 1880 to 2030. On a screen
    // ending at 1919 it starts at 1700 - 150 = 1550 instead.
    QPoint pos = mapToGlobal(QPoint(width(), 0));
    const int menuWidth = secondaryMenu->sizeHint().width();
    // Null when the point lies on no screen, as it does when the container touches the outer edge
    // of the desktop.
    const QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && pos.x() + menuWidth > screen->availableGeometry().right())
        pos = mapToGlobal(QPoint(-menuWidth, 0));
    // popup returns at once, unlike exec, so the first hover check can be scheduled right after
    // it.
    secondaryMenu->popup(pos);
    QTimer::singleShot(hoverPollMs, this, &PreviewAiMenuContainer::checkMenuHover);
}

void PreviewAiMenuContainer::checkMenuHover()
{
    if (!secondaryMenu)
        return;
    const QPoint cursor = QCursor::pos();
    // Hiding ends the chain of timers; the aboutToHide handler then resets the arrow.
    if (!globalRect(splitButton).contains(cursor) && !globalRect(secondaryMenu).contains(cursor)) {
        secondaryMenu->hide();
        return;
    }
    QTimer::singleShot(hoverPollMs, this, &PreviewAiMenuContainer::checkMenuHover);
}

void PreviewAiMenuContainer::setSplitButtonLook(const QString &themeClass)
{
    splitButton->applyThemeClass(themeClass, false);
    // Paints at once, where update would wait for the event loop.
    splitButton->repaint();
}

void PreviewAiMenuContainer::enterEvent(QEvent *event)
{
    // Takes the highlight off the context menu's own rows while the pointer is over this one.
    if (auto *menu = qobject_cast<QMenu *>(parentWidget()))
        menu->setActiveAction(nullptr);
    QWidget::enterEvent(event);
}
