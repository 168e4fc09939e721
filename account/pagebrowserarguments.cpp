/*
 * Builds the argument list that opens a URL in the page browser.
 */
#include "pagebrowserarguments.h"

QStringList pageBrowserArguments(const QString &url, bool independentMode, const QString &appName)
{
    // Base64 output is pure ASCII, so fromLatin1() loses nothing and spaces or non-ASCII
    // characters of the URL cannot disturb the argument.
    const QString address
        = QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(url.toUtf8().toBase64());
    QStringList arguments;
    if (independentMode)
        arguments << QStringLiteral("/") + appName;
    return arguments << QStringLiteral("/meridian") << address << QStringLiteral("/:showtofront");
}
