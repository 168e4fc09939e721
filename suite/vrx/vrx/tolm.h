#pragma once

#include <QString>

// The suite's remote configuration: <home>/settings/remote.ini, read on every call.
namespace vrx::tolm {

// The switch group/key: true for "true" or a non-zero number; false when unset.
// ok, when given, tells whether the key is set.
bool boolValue(const QString &group, const QString &key, bool *ok = nullptr);
// The text value group/key; empty when unset.
QString value(const QString &group, const QString &key, bool *ok = nullptr);

} // namespace vrx::tolm
