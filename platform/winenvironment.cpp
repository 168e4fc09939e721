#include "winenvironment.h"

#include "widestring.h"

#include <QHash>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

// The process's own changes: a value, or none for a removed variable.
struct OwnVariables
{
    std::mutex mutex;
    QHash<QString, std::optional<QString>> values;
};

OwnVariables &ownVariables()
{
    static OwnVariables variables;
    return variables;
}

bool validName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'=') && !name.contains(QChar(0));
}

QString currentValue(const QString &name)
{
    OwnVariables &own = ownVariables();
    const std::lock_guard<std::mutex> lock(own.mutex);
    const auto it = own.values.constFind(name);
    if (it != own.values.constEnd())
        return it->value_or(QString());
    return qEnvironmentVariable(name.toUtf8().constData());
}

} // namespace

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size)
{
    const QString key = platform::fromWide(name);
    if (!validName(key))
        return 0;
    const QString value = currentValue(key);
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
    OwnVariables &own = ownVariables();
    const std::lock_guard<std::mutex> lock(own.mutex);
    own.values.insert(key,
                      value ? std::optional<QString>(platform::fromWide(value)) : std::nullopt);
    return TRUE;
}

namespace platform {

QProcessEnvironment processEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    OwnVariables &own = ownVariables();
    const std::lock_guard<std::mutex> lock(own.mutex);
    for (auto it = own.values.cbegin(); it != own.values.cend(); ++it) {
        if (it.value())
            environment.insert(it.key(), *it.value());
        else
            environment.remove(it.key());
    }
    return environment;
}

} // namespace platform
