#include "hoststartup.h"

#include "kcoreapplication.h"
#include "vrx/dirs.h"
#include "vrx/i18n.h"
#include "vrx/kapptranslators.h"
#include "widestring.h"
#include "winmodule.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QResource>

bool getModuleDir(QString &dir)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                                | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const void *>(&getModuleDir), &module))
        return false;
    WCHAR fileName[MAX_PATH] = {};
    if (GetModuleFileNameW(module, fileName, MAX_PATH) == 0)
        return false;
    const QString path = platform::fromWide(fileName);
    const int separator = path.lastIndexOf(u'/');
    if (separator < 0)
        return false;
    dir = path.left(separator);
    return true;
}

const void *moduleLocator()
{
    return reinterpret_cast<const void *>(&getModuleDir);
}

QStringList languageIconResources()
{
    const QStringList languages = vrx::i18n::uiLanguages(true);
    if (languages.isEmpty())
        return {};
    const QStringList folders
        = vrx::dirs::pluginMuiPath(QStringLiteral("arcpane"), moduleLocator());
    const QString first = folders.value(0);
    const QString second = folders.value(1);
    QStringList files;
    for (const QString &language : languages) {
        QString path = QDir::cleanPath(QStringLiteral("%1/%2/icons_svg.data").arg(first, language));
        if (!QFile::exists(path))
            path = QDir::cleanPath(QStringLiteral("%1/%2/icons_svg.data").arg(second, language));
        if (QFile::exists(path))
            files.append(path);
    }
    return files;
}

void initTranslations()
{
    KCoreApplication *app = KCoreApplication::current();
    if (!app)
        return;
    app->setupTranslators({QStringLiteral("arcpane")});
    if (app->translator())
        app->translator()->installPluginTranslation(
            QStringLiteral("arcpane"), {QStringLiteral("arcpaneimp")}, moduleLocator());
    for (const QString &path : languageIconResources())
        QResource::registerResource(path, QString());
}

void loadUiAutomationDriver()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app) {
        app->setProperty("__zqa_xmlrpcport__", 60021);
        app->setProperty("__zqa_appNameForToviDriver__", QStringLiteral("app"));
    }
    // Without an install folder the path would name the working folder: nothing is loaded.
    const QString frameworks = vrx::dirs::frameworks(QString(), nullptr);
    if (frameworks.isEmpty())
        return;
    QLibrary driver(QDir(frameworks).absoluteFilePath(QStringLiteral("tovidriver_app")));
    if (!driver.load())
        return;
    if (app && !app->property("__zqa_isextendapiloaded__").toBool())
        app->setProperty("__zqa_isextendapiloaded__", true);
}
