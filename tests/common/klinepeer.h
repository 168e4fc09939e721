#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A child program that takes one command per input line and reports one event per output
// line, as "name key=value ...".
class KLinePeer
{
public:
    KLinePeer(const QString &program, const QStringList &arguments);
    // Closes the program's input and waits for it to end; kills it after 10 seconds.
    ~KLinePeer();

    void send(const QString &command);
    // The first line that starts with prefix, within 10 seconds; empty when none came.
    QString waitFor(const QString &prefix);
    // The value of key in such a line; empty when the line has none.
    static QString value(const QString &line, const QString &key);

    QProcess process;
    // Every line read so far.
    QStringList lines;
};
