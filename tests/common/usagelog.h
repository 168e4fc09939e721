#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The usage events recorded in a usage log, in order; empty when there is no log.
QList<QJsonObject> readUsageLog(const QString &path);
// The actions of the "unzipfile_op" events among them.
QStringList usageActions(const QList<QJsonObject> &events);
