#pragma once

#include <QString>
#include <QStringList>

// The suite launcher's arguments that open url in its page browser: "/meridian", the
// "plugin://pageBrowser?" address with the Base64 of the URL's UTF-8 bytes, and
// "/:showtofront"; in the suite's independent mode "/" + appName comes first.
QStringList pageBrowserArguments(const QString &url, bool independentMode, const QString &appName);
