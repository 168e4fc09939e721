#pragma once

#include <QString>
#include <QStringList>

class KLiteContentDlg;
class QWidget;

// Disabling the add-on from the More menu: the confirmation dialog and what its confirmation
// does.

// The program and arguments that unregister the add-on through the suite's elevation, for the
// suite's frameworks folder.
QString unregisterProgram(const QString &frameworks);
QStringList unregisterArguments(const QString &frameworks);

// The confirmation dialog over the pane, deleted when it closes; not open yet.
KLiteContentDlg *newDisableDialog(QWidget *pane);

// The handler of the dialog's finished signal. On result 1 (confirmed): unregisters the add-on
// (nothing is started without the suite's frameworks folder or its launcher), stores
// "hasUnregisterByUser", and has the host close every pane and its window once the event loop
// has control again, after the dialog's signal and the pane's handlers have returned.
void disableArcpane(int result);
