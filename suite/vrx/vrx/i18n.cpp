#include "vrx/i18n.h"

#include "vrx/dirs.h"

#include <QRegularExpression>
#include <QSettings>

namespace vrx::i18n {
namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; C, POSIX and anything that is no plain name give nothing.
QString folderName(const QString &locale)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z0-9]+)?$"));
    QString name = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return plainName.match(name).hasMatch() ? name : QString();
}

QStringList configuredLanguages()
{
    QSettings suite(dirs::settingsFile(QStringLiteral("suite.ini")), QSettings::IniFormat);
    const QString setting = suite.value(QStringLiteral("i18n/language")).toString();
    if (!setting.isEmpty())
        return setting.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    return {};
}

} // namespace

QStringList uiLanguages(bool primaryOnly)
{
    QStringList languages;
    for (const QString &entry : configuredLanguages()) {
        const QString name = folderName(entry);
        if (!name.isEmpty() && !languages.contains(name))
            languages << name;
    }
    if (languages.isEmpty())
        languages << QStringLiteral("en_US");
    if (primaryOnly)
        languages = languages.mid(0, 1);
    return languages;
}

} // namespace vrx::i18n
