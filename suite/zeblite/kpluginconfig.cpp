#include "kpluginconfig.h"

#include "vrx/dirs.h"

#include <QFileInfo>

namespace kpluginconfig {
namespace {

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QString getPluginPath(const QString &name, const QString &group)
{
    if (!isPlainName(name) || !isPlainName(group))
        return QString();
    const QString folder
        = vrx::dirs::frameworks(QStringLiteral("plugins/%1/%2").arg(group, name), nullptr);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace kpluginconfig
