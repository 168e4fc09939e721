#pragma once

#include <QSettings>

namespace vrx {

// The suite's cloud settings: <home>/settings/cloud.ini in user scope,
// <install>/resources/settings/cloud.ini in system scope.
class KToviCloudSettings : public QSettings
{
    Q_OBJECT
public:
    explicit KToviCloudSettings(QSettings::Scope scope, QObject *parent = nullptr);
};

} // namespace vrx
