#include "jsonhelper.h"

#include "jsonparse.h"

QJsonObject JsonHelper::convertByteArrayToQJson(const QByteArray &data)
{
    return platform::parseJson(data).object();
}
