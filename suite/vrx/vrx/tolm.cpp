#include "vrx/tolm.h"

#include "vrx/dirs.h"

namespace vrx::tolm {
namespace {

QVariant remoteValue(const QString &group, const QString &key, bool *ok)
{
    QSettings remote(dirs::settingsFile(QStringLiteral("remote.ini")), QSettings::IniFormat);
    remote.setIniCodec("UTF-8");
    remote.beginGroup(group);
    const QVariant value = remote.value(key);
    if (ok)
        *ok = value.isValid();
    return value;
}

} // namespace

bool boolValue(const QString &group, const QString &key, bool *ok)
{
    const QString text = remoteValue(group, key, ok).toString().trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    return isNumber ? number != 0 : text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString value(const QString &group, const QString &key, bool *ok)
{
    return remoteValue(group, key, ok).toString();
}

} // namespace vrx::tolm
