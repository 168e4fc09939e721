#include "corveljson.h"

#include "corvelconfig.h"

namespace corveljson {

QJsonObject objectAt(const QJsonObject &root, const QStringList &path)
{
    QJsonObject object = root;
    for (const QString &key : path)
        object = object.value(key).toObject();
    return object;
}

QString stringAt(const QJsonObject &root, const QStringList &path)
{
    if (path.isEmpty())
        return QString();
    return objectAt(root, path.mid(0, path.size() - 1)).value(path.last()).toString();
}

void readPayParams(const QJsonObject &pay, CorvelConfig &config)
{
    if (pay.isEmpty())
        return;
    config.mode = CorvelActionPay;
    config.csource = pay.value(QLatin1String("csource")).toString();
    config.payconfig = pay.value(QLatin1String("payconfig")).toString();
    config.position = pay.value(QLatin1String("position")).toString();
    config.component = pay.value(QLatin1String("component")).toString();
    config.skuKey = pay.value(QLatin1String("sku_key")).toString();
}

void readBadgeAction(const QJsonObject &object, CorvelConfig &config)
{
    const QString mode = object.value(QLatin1String("mode")).toString();
    if (mode == QLatin1String("goto_pay")) {
        readPayParams(object.value(QLatin1String("pay_params")).toObject(), config);
    } else if (mode == QLatin1String("goto_h5")) {
        config.mode = CorvelActionLink;
        config.link = object.value(QLatin1String("url")).toString();
    }
}

void readPanelAction(const QJsonObject &action, const QString &modeKey, CorvelConfig &config)
{
    const QString word = action.value(modeKey).toString();
    if (word == QLatin1String("paypanel")) {
        readPayParams(action.value(QLatin1String("paypanel")).toObject(), config);
    } else if (word == QLatin1String("link")) {
        config.mode = CorvelActionLink;
        config.link = action.value(QLatin1String("link")).toString();
    }
}

} // namespace corveljson
