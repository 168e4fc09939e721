#pragma once

#include <QString>

class KLiteMenu;
class KLiteStyle;
class PreviewWidget;
class QObject;
class QPoint;
class QWidget;

// A slot of the pane that a menu row triggers.
using PaneSlot = void (PreviewWidget::*)();

// A menu with the look that every menu of the pane shares: a shadowed suite menu named
// objectName, over the pane's menu style when there is one.
KLiteMenu *newPaneMenu(QWidget *parent, const QString &objectName, KLiteStyle *menuStyle);

// A row with the icon iconName and text whose triggered signal calls slot on pane; it is
// named "arcpane_" + iconName + "_action".
void addIconMenuAction(KLiteMenu *menu, const QString &iconName, const QString &text,
                       PreviewWidget *pane, PaneSlot slot);
// A row with the text alone, named "arcpane_" + name + "_action".
void addTextMenuAction(KLiteMenu *menu, const QString &name, const QString &text,
                       PreviewWidget *pane, PaneSlot slot, bool enabled);

// Shows the menu modally at globalPos and deletes it when it has closed. The menu's loop also
// serves the pipe: a CLOSE there can destroy the pane, and with it a menu that the pane holds.
// Returns false when the pane is gone; the caller then touches nothing of it.
bool execPaneMenu(KLiteMenu *menu, const QPoint &globalPos, const QObject *pane);
