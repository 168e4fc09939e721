#pragma once

#include "wintypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One host started through the launcher, with its own runtime folder (pipe), lock folder,
// suite home (usage log) and suite install folder, and the client side of its pipe (the
// process's XDG_RUNTIME_DIR is set to the host's runtime folder).
class KHostFixture
{
public:
    KHostFixture();
    ~KHostFixture();

    bool isValid() const;
    QProcessEnvironment environment() const;
    // Fills the host's suite home with a copy of the files of folder; false on failure.
    bool copyHome(const QString &folder);
    // Installs the test driver library as the suite's UI-automation driver.
    void installDriver(const QString &mode);
    // Starts a launcher with the arguments, optionally with its standard input closed; the
    // process is kept for later checks.
    QProcess *launch(const QStringList &arguments = {QStringLiteral("/launchSource=test")},
                     bool inputClosed = false);
    // Starts the host and waits until its pipe exists.
    bool start(const QStringList &arguments = {QStringLiteral("/launchSource=test")},
               bool inputClosed = false);
    bool waitForPipe();
    // Waits for the host to end; true when it ended cleanly.
    bool waitForExit();
    // Ended normally with status 0.
    static bool endedCleanly(const QProcess *process);
    // The process of the host that start() started; 0 before.
    qint64 hostProcessId() const;

    // A client end of the host's pipe; INVALID_HANDLE_VALUE when the host takes no connection.
    HANDLE connect() const;
    // Writes one message on a client end; false when it was not written.
    static bool send(HANDLE client, const QByteArray &message);
    // One request on a connection of its own: the reply, empty when the host hung up without
    // one.
    QByteArray request(const QByteArray &message) const;
    static QByteArray createRequest(HWND parent, const QString &filePath);
    // A CREATE request; the pane's handle from the reply, 0 without one.
    HWND create(HWND parent, const QString &filePath) const;
    void close(HWND pane) const;
    void quit(const QString &quitSource) const;

    // Every usage event posted so far, in order.
    QList<QJsonObject> usageEvents() const;
    // The actions of the events named "unzipfile_op".
    QStringList usageActions() const;

    QString filePath(const QString &name) const;

private:
    QTemporaryDir root;
    QProcess *host = nullptr;
    QList<QProcess *> launches;
};

// Writes a zip archive with entryCount files spread over folders; false on failure.
bool writeSampleArchive(const QString &path, int entryCount);

// Reads what the pipe client end receives until the host hangs up.
QByteArray readReply(HANDLE client);
