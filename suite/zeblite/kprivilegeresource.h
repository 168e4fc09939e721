#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// Answers of the operations-configuration service; the service's own statuses pass through.
enum CorvelStatus : int {
    CorvelSuccess = 0,
    // No configuration for the position.
    CorvelNotFound = 1,
    // The configuration cannot be read.
    CorvelUnreadable = 2,
};

// How likely the service is to keep a show report; this one keeps every report.
enum ProbabiltyLevel : int {
    ProbabiltyLow = 0,
    ProbabiltyNormal = 1,
    ProbabiltyHigh = 2,
};

// The suite's operations-configuration service. The items of a position are those in
// <home>/corvel/<position>.json, an object {"status": int (0 when absent), "items": [objects]},
// read anew at each request. Requests and reports are logged as JSON lines in
// <home>/logs/corvel.jsonl.
class KPrivilegeResource
{
public:
    using CorvelCallback = std::function<void(CorvelStatus, const QList<QJsonObject> &)>;

    // Calls callback on receiver's thread from its event loop, never after receiver is
    // destroyed: with the file's status and items, CorvelNotFound when there is no file (or
    // the position is no plain name), CorvelUnreadable when it is no such object (or gives a
    // key twice). False, and no call, without receiver or callback. The two flags, the wait
    // and the extra parameters are logged as given.
    static bool getCorvelConfigAsync(const QString &position, const QString &app, QObject *receiver,
                                     CorvelCallback callback, bool refresh, int waitMs,
                                     const QVariantMap &extra, bool useCache);
    // One report each; true when it was logged.
    static bool collectCorvelClicked(const QString &position, const QString &element,
                                     const QMap<QString, QString> &params, const QString &extra);
    static bool collectCorvelShow(const QString &position, const QMap<QString, QString> &params,
                                  ProbabiltyLevel level, const QString &extra);

    static QString logPath();
    static QString configPath(const QString &position);
};
