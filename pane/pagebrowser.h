#pragma once

#include "pagebrowserlaunch.h"

#include <QString>

// Opens url in the page browser, with the running application's name in independent mode;
// nothing when the URL check refuses it. The launch's result is not looked at.
void openInPageBrowser(const QString &url);

// The suite's feedback page for the product: the "get" service's "/feedback/pc?" address with
// the client's identity; the two names are percent-encoded (all but the unreserved characters),
// the other values go in as they are. Empty without an application or domain manager.
QString buildFeedbackUrl(const QString &appName, const QString &productId,
                         const QString &productName, const QString &unitId, bool toFeedback);
