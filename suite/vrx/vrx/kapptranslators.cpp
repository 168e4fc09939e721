#include "vrx/kapptranslators.h"

#include "vrx/dirs.h"
#include "vrx/i18n.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace vrx {

KAppTranslators::KAppTranslators(QObject *parent) : QObject(parent) { }

KAppTranslators::~KAppTranslators()
{
    // An application that is going away drops its translators itself.
    if (!QCoreApplication::instance())
        return;
    for (QTranslator *translator : qAsConst(m_installed))
        QCoreApplication::removeTranslator(translator);
}

bool KAppTranslators::installAppTranslations(const QStringList &names)
{
    const QString folder = dirs::resources(QStringLiteral("mui"), nullptr);
    if (folder.isEmpty())
        return false;
    bool all = true;
    for (const QString &name : names)
        all = installFirst({folder}, name) && all;
    return all;
}

bool KAppTranslators::installPluginTranslation(const QString &plugin, const QStringList &files,
                                               const void *locator)
{
    const QStringList folders = dirs::pluginMuiPath(plugin, locator);
    bool all = true;
    for (const QString &file : files)
        all = installFirst(folders, file) && all;
    return all;
}

bool KAppTranslators::installFirst(const QStringList &folders, const QString &file)
{
    const QString language = i18n::uiLanguages(true).value(0);
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + language + QLatin1Char('/') + file
            + QStringLiteral(".qm");
        if (!QFileInfo(path).isFile())
            continue;
        auto *translator = new QTranslator(this);
        if (translator->load(path) && QCoreApplication::installTranslator(translator)) {
            m_installed << translator;
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace vrx
