#include "vrx/kpluginssettings.h"

#include "vrx/dirs.h"

namespace vrx {

KPluginsSettings::KPluginsSettings(QSettings::Scope scope, QObject *parent)
    : QSettings(dirs::settingsFile(QStringLiteral("plugins.ini"), scope), QSettings::IniFormat,
                parent)
{
    setIniCodec("UTF-8");
}

} // namespace vrx
