#pragma once

#include <QJsonObject>
#include <QString>

// The suite's logs under <home>/logs/: one compact JSON object per line.
namespace vrx::jsonlog {

// <home>/logs/<name>.
QString path(const QString &name);

// Appends record, with "time" set to now (ISO 8601, UTC, milliseconds), as one line in one
// write, creating the folder; true when it was written.
bool appendRecord(const QString &path, QJsonObject record);
// The same for the log <home>/logs/<name>.
bool append(const QString &name, const QJsonObject &record);

} // namespace vrx::jsonlog
