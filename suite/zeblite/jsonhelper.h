#pragma once

#include <QByteArray>
#include <QJsonObject>

class JsonHelper
{
public:
    // The JSON object in data; empty when data holds no JSON object or gives a key twice.
    static QJsonObject convertByteArrayToQJson(const QByteArray &data);
};
