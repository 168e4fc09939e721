#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The starts of the recording program, in order, from its record file; empty when none.
QList<QJsonObject> readLaunchRecords(const QString &path);
// The arguments of one start, without the program.
QStringList recordArguments(const QJsonObject &record);
// The program of one start as it was given to it (argv[0]).
QString recordProgram(const QJsonObject &record);

// The launches that the suite logged (<home>/logs/launch.jsonl under ARCPANE_HOME), in order.
QList<QJsonObject> loggedLaunches();
