#pragma once

#include <QString>

// The show and click reports of the promotion and membership widgets to the
// operations-configuration service. GUI thread only; the service's result is not looked at.

void reportCorvelClick(const QString &position, const QString &mkKey, const QString &location,
                       const QString &element);
void reportCorvelShow(const QString &position, const QString &mkKey, const QString &location);
