#pragma once

#include <QJsonObject>
#include <QString>

// The suite's logs under <home>/logs/: one compact JSON object per line.
namespace vrx::jsonlog {

// Appends record, with "time" set to now (ISO 8601, UTC, milliseconds), as one line in one
// write, creating the folder; true when it was written.
bool appendRecord(const QString &path, QJsonObject record);

} // namespace vrx::jsonlog
