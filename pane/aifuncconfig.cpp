#include "aifuncconfig.h"

#include "jsonparse.h"
#include "vrx/kpluginssettings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

const QString group = QStringLiteral("arcpane");
const QString settingKey = QStringLiteral("aifuncconfig");

// The array under listKey in the first object of the setting's top-level array, each element
// read as a map of the given fields. Any fault in the setting gives fewer or emptier maps.
AiFuncList readAiFuncList(const QString &listKey, const QStringList &fields)
{
    if (!QCoreApplication::instance())
        return {};
    const QString text = readAiFuncConfig();
    if (text.isEmpty())
        return {};
    const QJsonDocument document = platform::parseJson(text.toUtf8());
    if (!document.isArray())
        return {};
    const QJsonArray entries = document.array().at(0).toObject().value(listKey).toArray();
    AiFuncList list;
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        AiFunc func;
        for (const QString &field : fields)
            func.insert(field, object.value(field).toString());
        list.append(func);
    }
    return list;
}

// The text with every UTF-16 surrogate written as a JSON escape: the same JSON, but the
// settings file's writer drops characters beyond the Basic Multilingual Plane.
QString escapeSurrogates(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSurrogate())
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

QString readAiFuncConfig()
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(group);
    return settings.value(settingKey, QVariant()).toString();
}

void storeAiFuncConfig(const QString &text)
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(group);
    settings.setValue(settingKey, escapeSurrogates(text));
}

AiFuncList getAiSplitFuncList()
{
    return readAiFuncList(
        QStringLiteral("aiSplitFunc"),
        {QStringLiteral("funcName"), QStringLiteral("url"), QStringLiteral("iconName")});
}

AiFuncList getComponentAiFuncList(const QString &key)
{
    return readAiFuncList(key, {QStringLiteral("funcName"), QStringLiteral("funcKey")});
}
