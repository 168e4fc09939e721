#include "kprivilegeresource.h"

#include "jsonparse.h"
#include "vrx/dirs.h"
#include "vrx/jsonlog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QRegularExpression>

namespace {

const QString kLogName = QStringLiteral("corvel.jsonl");

struct Answer
{
    CorvelStatus status = CorvelSuccess;
    QList<QJsonObject> items;
};

bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(name).hasMatch();
}

Answer readAnswer(const QString &position)
{
    Answer answer;
    QFile file(KPrivilegeResource::configPath(position));
    if (!isPlainName(position) || !file.exists()) {
        answer.status = CorvelNotFound;
        return answer;
    }
    const QJsonDocument document
        = file.open(QIODevice::ReadOnly) ? platform::parseJson(file.readAll()) : QJsonDocument();
    const QJsonObject root = document.object();
    const QJsonValue status = root.value(QLatin1String("status"));
    const QJsonValue items = root.value(QLatin1String("items"));
    if (!document.isObject() || !(status.isUndefined() || status.isDouble())
        || !(items.isUndefined() || items.isArray())) {
        answer.status = CorvelUnreadable;
        return answer;
    }
    answer.status = CorvelStatus(status.toInt());
    for (const QJsonValue &item : items.toArray()) {
        if (item.isObject())
            answer.items.append(item.toObject());
    }
    return answer;
}

QJsonObject toJson(const QMap<QString, QString> &params)
{
    QJsonObject object;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

bool KPrivilegeResource::getCorvelConfigAsync(const QString &position, const QString &app,
                                              QObject *receiver, CorvelCallback callback,
                                              bool refresh, int waitMs, const QVariantMap &extra,
                                              bool useCache)
{
    if (!receiver || !callback)
        return false;
    const Answer answer = readAnswer(position);
    vrx::jsonlog::append(kLogName,
                         {{QStringLiteral("kind"), QStringLiteral("request")},
                          {QStringLiteral("position"), position},
                          {QStringLiteral("app"), app},
                          {QStringLiteral("refresh"), refresh},
                          {QStringLiteral("waitMs"), waitMs},
                          {QStringLiteral("extra"), QJsonObject::fromVariantMap(extra)},
                          {QStringLiteral("useCache"), useCache},
                          {QStringLiteral("status"), int(answer.status)},
                          {QStringLiteral("items"), int(answer.items.size())}});
    // Posted to the receiver: the call goes with it when it is destroyed first.
    QMetaObject::invokeMethod(
        receiver, [callback, answer] { callback(answer.status, answer.items); },
        Qt::QueuedConnection);
    return true;
}

bool KPrivilegeResource::collectCorvelClicked(const QString &position, const QString &element,
                                              const QMap<QString, QString> &params,
                                              const QString &extra)
{
    return vrx::jsonlog::append(kLogName,
                                {{QStringLiteral("kind"), QStringLiteral("click")},
                                 {QStringLiteral("position"), position},
                                 {QStringLiteral("element"), element},
                                 {QStringLiteral("params"), toJson(params)},
                                 {QStringLiteral("extra"), extra}});
}

bool KPrivilegeResource::collectCorvelShow(const QString &position,
                                           const QMap<QString, QString> &params,
                                           ProbabiltyLevel level, const QString &extra)
{
    return vrx::jsonlog::append(kLogName,
                                {{QStringLiteral("kind"), QStringLiteral("show")},
                                 {QStringLiteral("position"), position},
                                 {QStringLiteral("params"), toJson(params)},
                                 {QStringLiteral("level"), int(level)},
                                 {QStringLiteral("extra"), extra}});
}

QString KPrivilegeResource::logPath()
{
    return vrx::jsonlog::path(kLogName);
}

QString KPrivilegeResource::configPath(const QString &position)
{
    return vrx::dirs::halvaneHome() + QStringLiteral("/corvel/") + position
        + QStringLiteral(".json");
}
