#pragma once

#include <QByteArray>

// Whether some object of the UTF-8 JSON text holds one key twice, at any depth; keys compare
// as QJsonObject compares them, after their escapes are resolved. Only the structure is
// scanned: malformed text gives an answer too, but no more than a hint.
bool hasDuplicateKeys(const QByteArray &json);
