#include "winregistry.h"

#include "jsonparse.h"
#include "widestring.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The file holds one object per key path, each holding one object per value name:
// {"Software\\Vendor\\Key": {"Value": {"type": 3, "data": "<hex>"}}}

namespace {

QString keyPath(LPCWSTR subKey)
{
    QString path = platform::fromWide(subKey);
    path.replace(u'/', u'\\');
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

// The name under which object already holds name in another letter case, else name.
QString storedName(const QJsonObject &object, const QString &name)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return name;
}

// An exclusive lock on the store, held while it lives.
class StoreLock
{
public:
    explicit StoreLock(const QString &file)
        : fd(::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~StoreLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
    bool held() const
    {
        return fd >= 0;
    }

private:
    int fd;
};

// The stored keys, none when there is no file; false for a file that holds no store.
bool readStore(const QString &file, QJsonObject *store)
{
    QFile in(file);
    if (!in.exists())
        return true;
    const QJsonDocument document
        = in.open(QIODevice::ReadOnly) ? platform::parseJson(in.readAll()) : QJsonDocument();
    *store = document.object();
    return document.isObject();
}

bool writeStore(const QString &file, const QJsonObject &store)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(store).toJson());
    return out.commit();
}

} // namespace

LONG RegSetKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD type, const void *data,
                     DWORD size)
{
    if (key != HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    if (!data && size)
        return ERROR_INVALID_PARAMETER;
    const QString file = platform::registryFile();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return ERROR_ACCESS_DENIED;
    const StoreLock lock(file);
    if (!lock.held())
        return ERROR_ACCESS_DENIED;
    QJsonObject store;
    if (!readStore(file, &store))
        return ERROR_REGISTRY_CORRUPT;
    const QString path = storedName(store, keyPath(subKey));
    QJsonObject values = store.value(path).toObject();
    const QString name = storedName(values, platform::fromWide(valueName));
    const QByteArray bytes(static_cast<const char *>(data), int(size));
    values.insert(name,
                  QJsonObject{{QStringLiteral("type"), qint64(type)},
                              {QStringLiteral("data"), QString::fromLatin1(bytes.toHex())}});
    store.insert(path, values);
    return writeStore(file, store) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD *type, void *data, DWORD *size)
{
    if (key != HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    const QString file = platform::registryFile();
    QJsonObject store;
    {
        const StoreLock lock(file);
        readStore(file, &store);
    }
    const auto values = store.find(storedName(store, keyPath(subKey)));
    if (values == store.end())
        return ERROR_FILE_NOT_FOUND;
    const QJsonObject object = values->toObject();
    const auto value = object.find(storedName(object, platform::fromWide(valueName)));
    if (value == object.end())
        return ERROR_FILE_NOT_FOUND;
    const QJsonObject entry = value->toObject();
    const QByteArray bytes
        = QByteArray::fromHex(entry.value(QStringLiteral("data")).toString().toLatin1());
    if (type)
        *type = DWORD(entry.value(QStringLiteral("type")).toInt());
    const DWORD available = size ? *size : 0;
    if (size)
        *size = DWORD(bytes.size());
    if (!data)
        return ERROR_SUCCESS;
    if (available < DWORD(bytes.size()))
        return ERROR_MORE_DATA;
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    return ERROR_SUCCESS;
}

namespace platform {

QString registryFile()
{
    QString home = qEnvironmentVariable("ARCPANE_HOME");
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/arcpane");
    return home + QStringLiteral("/registry.json");
}

} // namespace platform
