#pragma once

// The UTF-16 strings of the Windows signatures.

#include "wintypes.h"

#include <QString>
#include <string>

namespace platform {

// The code units up to the terminating zero, as they are; a null pointer gives an empty
// string.
QString fromWide(LPCWSTR text);
std::u16string toWide(const QString &text);

} // namespace platform
