#include "panemenu.h"

#include "kdrawhelper.h"
#include "klitemenu.h"
#include "klitestyle.h"
#include "previewwidget.h"

#include <QAction>
#include <QPointer>

namespace {

QString rowName(const QString &name)
{
    return QStringLiteral("arcpane_") + name + QStringLiteral("_action");
}

void connectRow(QAction *action, const QString &name, PreviewWidget *pane, PaneSlot slot)
{
    action->setObjectName(rowName(name));
    QObject::connect(action, &QAction::triggered, pane, slot);
}

} // namespace

KLiteMenu *newPaneMenu(QWidget *parent, const QString &objectName, KLiteStyle *menuStyle)
{
    auto *menu = new KLiteMenu(parent, KLiteMenu::DropShadow);
    menu->setObjectName(objectName);
    if (menuStyle)
        menu->setStyle(menuStyle);
    menu->applyThemeClass(QStringLiteral("KPreviewMoreMenu"), false);
    menu->setContentsMargins(KLiteStyle::dpiScaledMargins(3, 4, 3, 4));
    return menu;
}

void addIconMenuAction(KLiteMenu *menu, const QString &iconName, const QString &text,
                       PreviewWidget *pane, PaneSlot slot)
{
    if (QAction *action = menu->addAction(KDrawHelper::loadIcon(iconName), text))
        connectRow(action, iconName, pane, slot);
}

void addTextMenuAction(KLiteMenu *menu, const QString &name, const QString &text,
                       PreviewWidget *pane, PaneSlot slot, bool enabled)
{
    QAction *action = menu->addAction(text);
    if (!action)
        return;
    connectRow(action, name, pane, slot);
    action->setEnabled(enabled);
}

bool execPaneMenu(KLiteMenu *menu, const QPoint &globalPos, const QObject *pane)
{
    const QPointer<const QObject> paneGuard(pane);
    const QPointer<KLiteMenu> menuGuard(menu);
    menu->exec(globalPos);
    delete menuGuard.data();
    return !paneGuard.isNull();
}
