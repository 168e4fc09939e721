#pragma once

#include <QString>

namespace kpluginconfig {

// The folder of plug-in name in group: <install>/frameworks/plugins/<group>/<name>;
// empty when it does not exist or a name is not a plain folder name.
QString getPluginPath(const QString &name, const QString &group);

} // namespace kpluginconfig
