#pragma once

#include <QString>

// Posts the usage event "unzipfile_op" for the action through the application's
// data-collection service; nothing without an application or service.
void postPaneUsageEvent(const QString &action);
