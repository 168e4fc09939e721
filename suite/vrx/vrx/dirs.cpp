#include "vrx/dirs.h"

#include "widestring.h"
#include "winmodule.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace vrx::dirs {
namespace {

QString envPath(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : QDir::cleanPath(QDir(value).absolutePath());
}

QString installDir()
{
    return envPath("ARCPANE_SUITE_DIR");
}

QString installSubDir(const QString &folder, const QString &sub)
{
    const QString install = installDir();
    if (install.isEmpty())
        return QString();
    const QString base = install + QLatin1Char('/') + folder;
    return sub.isEmpty() ? base : base + QLatin1Char('/') + sub;
}

// The folder of the module that holds address; empty when unknown.
QString moduleDir(const void *address)
{
    HMODULE module = nullptr;
    if (!address
        || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                                   | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               address, &module))
        return QString();
    std::vector<WCHAR> name(4096, 0);
    if (GetModuleFileNameW(module, name.data(), DWORD(name.size())) == 0)
        return QString();
    return QFileInfo(platform::fromWide(name.data())).absolutePath();
}

// The absolute path as the file system resolves it: the existing part through its links,
// the rest appended; empty when a missing part climbs with "..".
QString resolved(const QString &path)
{
    QString existing = path;
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo missing(existing);
        if (missing.fileName() == QLatin1String(".."))
            return QString();
        if (!missing.fileName().isEmpty() && missing.fileName() != QLatin1String("."))
            rest.prepend(missing.fileName());
        existing = missing.path();
    }
    rest.prepend(QFileInfo(existing).canonicalFilePath());
    return QDir::cleanPath(rest.join(QLatin1Char('/')));
}

bool isInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QString halvaneHome()
{
    const QString home = envPath("ARCPANE_HOME");
    if (!home.isEmpty())
        return home;
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(dataHome))
        return QDir::cleanPath(dataHome + QStringLiteral("/arcpane"));
    return QDir::homePath() + QStringLiteral("/.local/share/arcpane");
}

QString settingsFile(const QString &name, QSettings::Scope scope)
{
    const QString system = resources(QStringLiteral("settings/") + name, nullptr);
    if (scope == QSettings::SystemScope && !system.isEmpty())
        return system;
    return halvaneHome() + QStringLiteral("/settings/") + name;
}

QString frameworks(const QString &sub, const void *)
{
    return installSubDir(QStringLiteral("frameworks"), sub);
}

QString resources(const QString &sub, const void *)
{
    return installSubDir(QStringLiteral("resources"), sub);
}

QString launchExePath()
{
    return frameworks(QStringLiteral("tovi.exe"), nullptr);
}

QString compactLaunchExePath()
{
    return frameworks(QStringLiteral("tovilite.exe"), nullptr);
}

QStringList pluginMuiPath(const QString &plugin, const void *locator)
{
    QStringList folders;
    const QString module = moduleDir(locator);
    if (!module.isEmpty())
        folders << module + QStringLiteral("/mui");
    const QString shared = resources(QStringLiteral("addons/%1/mui").arg(plugin), nullptr);
    if (!shared.isEmpty())
        folders << shared;
    return folders;
}

bool inBlackDownloadDir(const QString &dir)
{
    if (!QDir::isAbsolutePath(dir))
        return true;
    const QString target = resolved(QDir::fromNativeSeparators(dir));
    return target.isEmpty() || !isInside(target, resolved(halvaneHome()));
}

} // namespace vrx::dirs
