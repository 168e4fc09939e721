#pragma once

#include <QString>

// The AI-function configuration text kept in the plug-in settings; "" when none.
QString readAiFuncConfig();
void storeAiFuncConfig(const QString &text);
