#pragma once

#include <QString>
#include <QStringList>

// Web pages open in the suite's page browser: the suite launcher is started with a
// "plugin://pageBrowser?" address that carries the URL as the Base64 of its UTF-8 bytes.

// The suite launcher's arguments that open url in its page browser: "/meridian", the address
// and "/:showtofront"; in the suite's independent mode "/" + appName comes first.
QStringList pageBrowserArguments(const QString &url, bool independentMode, const QString &appName);

// Starts the suite launcher with those arguments when the URL check accepts url; the launch's
// result is not looked at.
void openPageBrowser(const QString &url, bool independentMode, const QString &appName);
