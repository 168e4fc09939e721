#include "winenvironment.h"

#include "widestring.h"

#include <QByteArray>
#include <cstring>

namespace {

bool validName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'=') && !name.contains(QChar(0));
}

} // namespace

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size)
{
    const QString key = platform::fromWide(name);
    if (!validName(key))
        return 0;
    const QString value = qEnvironmentVariable(key.toUtf8().constData());
    if (value.isEmpty())
        return 0;
    const DWORD length = DWORD(value.size());
    if (!buffer || size <= length)
        return length + 1;
    std::memcpy(buffer, value.utf16(), size_t(length) * sizeof(WCHAR));
    buffer[length] = 0;
    return length;
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value)
{
    const QString key = platform::fromWide(name);
    if (!validName(key))
        return FALSE;
    const QByteArray bytes = key.toUtf8();
    const bool done = value ? qputenv(bytes.constData(), platform::fromWide(value).toUtf8())
                            : qunsetenv(bytes.constData());
    return done ? TRUE : FALSE;
}
