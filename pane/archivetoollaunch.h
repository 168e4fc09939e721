#pragma once

#include <QString>
#include <QStringList>

// The command lines that hand an archive, or one entry of it, to the suite's archive tool
// through the compact launcher. Values go into their arguments unchanged: no quoting, and a
// value with spaces, quotes or "%" stays one argument.

// The eight arguments of action on the archive filePath; selectPath is the entry's path, empty
// for the actions on the whole archive.
QStringList archiveToolArguments(const QString &action, const QString &filePath,
                                 const QString &selectPath);
// The nine arguments that run the AI function funcKey on the entry selectPath.
QStringList aiFuncArguments(const QString &filePath, const QString &selectPath,
                            const QString &funcKey);

// Starts the compact launcher with the arguments, detached; the result is not looked at.
void startCompactLauncher(const QStringList &arguments);
