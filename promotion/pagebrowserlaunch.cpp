#include "pagebrowserlaunch.h"

#include "vrx/dirs.h"
#include "vrx/kprocess.h"

QStringList pageBrowserArguments(const QString &url, bool independentMode, const QString &appName)
{
    const QString address
        = QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(url.toUtf8().toBase64());
    QStringList arguments;
    if (independentMode)
        arguments << QStringLiteral("/") + appName;
    return arguments << QStringLiteral("/meridian") << address << QStringLiteral("/:showtofront");
}

void openPageBrowser(const QString &url, bool independentMode, const QString &appName)
{
    if (!vrx::vardo::KProcess::checkUrl(url))
        return;
    vrx::vardo::KProcess::StartDetach(vrx::dirs::launchExePath(),
                                      pageBrowserArguments(url, independentMode, appName),
                                      QString(), nullptr);
}
