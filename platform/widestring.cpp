#include "widestring.h"

#include <string>

namespace platform {

QString fromWide(LPCWSTR text)
{
    // The code units as they are: QString::fromUtf16 would take a leading U+FEFF or U+FFFE
    // for a byte-order mark.
    if (!text)
        return QString();
    return QString(reinterpret_cast<const QChar *>(text),
                   int(std::char_traits<char16_t>::length(text)));
}

std::u16string toWide(const QString &text)
{
    return text.toStdU16String();
}

} // namespace platform
