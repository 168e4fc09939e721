#pragma once

#include <QString>

namespace zeblite {

// Starts exe detached with argLine split into arguments by the Windows rules; true when
// it was started.
bool startProcess(const QString &exe, const QString &argLine);

} // namespace zeblite
