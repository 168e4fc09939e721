#pragma once

#include <QSettings>

namespace vrx {

// The suite's plug-in settings: <home>/settings/plugins.ini in user scope,
// <install>/resources/settings/plugins.ini in system scope.
class KPluginsSettings : public QSettings
{
    Q_OBJECT
public:
    explicit KPluginsSettings(QSettings::Scope scope, QObject *parent = nullptr);
};

} // namespace vrx
