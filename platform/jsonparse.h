#pragma once

#include <QByteArray>
#include <QJsonDocument>

namespace platform {

// The JSON document of the UTF-8 text; a null document when the text is not JSON, and also
// when some object in it gives one key twice, at any depth: Qt's parser leaks the first
// value of such a key when it is an object or an array, so such text is refused unparsed.
QJsonDocument parseJson(const QByteArray &text);

} // namespace platform
