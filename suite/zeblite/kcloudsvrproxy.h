#pragma once

#include <QObject>
#include <QString>

// The suite's cloud-document client: the program frameworks/nimbo.exe of the install folder.
class KCloudSvrProxy : public QObject
{
    Q_OBJECT
public:
    explicit KCloudSvrProxy(QObject *parent = nullptr);

    // True when a process of this user runs the client program.
    bool checkNimboRunning() const;
    // Starts the client detached, with startArg as its argument when not empty and
    // "/:showtofront" when showWindow is set; true when it was started.
    bool startNimboProcess(const QString &startArg, bool showWindow);

    static QString nimboExePath();
};
