#pragma once

#include <QJsonObject>
#include <QString>

// The logs of the suite's services: one compact JSON object per line in <home>/logs/<name>.
namespace zeblite {

// <home>/logs/<name>.
QString serviceLogPath(const QString &name);
// Appends record with the key "time" (ISO 8601, UTC) in one write; true when it was written.
bool appendServiceLog(const QString &name, QJsonObject record);

} // namespace zeblite
