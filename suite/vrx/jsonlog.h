#pragma once

#include <QJsonObject>
#include <QString>

// The suite's service logs: one compact JSON object per line in <home>/logs/<name>.
namespace vrx::jsonlog {

QString path(const QString &name);

// Appends the record with its "time" (ISO 8601, UTC) in one write; true when it was written.
bool append(const QString &name, QJsonObject record);

} // namespace vrx::jsonlog
