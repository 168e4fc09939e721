#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The JSON objects of a file that holds one per line, in order; empty when there is no file.
QList<QJsonObject> readJsonLines(const QString &path);
