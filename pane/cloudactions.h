#pragma once

#include <QString>
#include <QStringList>

class QObject;

// Handing the archive to the suite's cloud-document client: the upload to the cloud box and
// sharing, both through the compact launcher once the client runs and a user is logged in.

// The Base64 of the compact JSON {"callFrom":"arcpane","files":[filePath],"operation":3}.
QString uploadParameter(const QString &filePath);
// The cloud box's command line for the library and the archive.
QStringList uploadArguments(const QString &library, const QString &filePath);
// The sharing command line for the archive; the path goes in unchanged.
QStringList shareArguments(const QString &filePath);

// The cloud-box library, "skycrate.dll" in the cloud box's plug-in folder; empty when the
// folder or the file is missing.
QString cloudBoxLibrary();

// True when the client runs, or has just been started (without waiting for it); false without
// a cloud-service proxy or when the start failed.
bool ensureNimboRunning();
// True when a user is logged in; otherwise asks the suite for its login and returns false.
bool ensureLoggedIn();

// Starts the upload on a single-shot timer ("arcpane_upload_timer", a child of pane, so it ends
// with the pane): after 0 ms when the client runs now, else after 3000 ms, the time a freshly
// started client gets. Nothing without a cloud-service proxy.
void scheduleUpload(QObject *pane, const QString &filePath, const QString &library);
// Starts the cloud box's command line for the archive.
void uploadArchiveToCloud(const QString &filePath, const QString &library);
// Starts the sharing command line for the archive.
void shareArchive(const QString &filePath);
