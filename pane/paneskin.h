#pragma once

#include <QString>

class QObject;

// Sets up the suite skin with the module's theme sub-package and resource file from the
// module's theme folder; the skin object belongs to owner.
void setupPaneSkin(QObject *owner, const QString &moduleDir);
