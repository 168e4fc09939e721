#include "jsonhelper.h"

#include <QJsonDocument>

QJsonObject JsonHelper::convertByteArrayToQJson(const QByteArray &data)
{
    return QJsonDocument::fromJson(data).object();
}
