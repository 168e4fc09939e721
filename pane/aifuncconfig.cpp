#include "aifuncconfig.h"

#include "vrx/kpluginssettings.h"

namespace {

const QString group = QStringLiteral("arcpane");
const QString key = QStringLiteral("aifuncconfig");

} // namespace

QString readAiFuncConfig()
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(group);
    return settings.value(key, QVariant()).toString();
}

void storeAiFuncConfig(const QString &text)
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(group);
    settings.setValue(key, text);
}
