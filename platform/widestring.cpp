#include "widestring.h"

namespace platform {

QString fromWide(LPCWSTR text)
{
    return text ? QString::fromUtf16(text) : QString();
}

std::u16string toWide(const QString &text)
{
    return text.toStdU16String();
}

} // namespace platform
