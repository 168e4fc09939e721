#include "vrx/ktovicloudsettings.h"

#include "vrx/dirs.h"

namespace vrx {

KToviCloudSettings::KToviCloudSettings(QSettings::Scope scope, QObject *parent)
    : QSettings(dirs::settingsFile(QStringLiteral("cloud.ini"), scope), QSettings::IniFormat,
                parent)
{
    setIniCodec("UTF-8");
}

} // namespace vrx
