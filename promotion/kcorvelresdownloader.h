#pragma once

#include "dlkittypes.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Fetches the material pictures of a configuration into one folder, reusing pictures that are
// there already, and hands back one map from URL to local file once the whole batch is
// settled. Only ".svg" and ".png" URLs are fetched, and a file is put in place only when it
// holds a usable picture. A new batch abandons the transfers of the one before. GUI thread
// only.
class KCorvelResDownloader : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QMap<QString, QString> &)>;

    explicit KCorvelResDownloader(QObject *parent = nullptr);

    // Starts a batch; always returns before any file is looked at. With the folder on the
    // download blacklist the batch ends with an empty map before this returns.
    void download(const QStringList &urls, const QString &saveDir, Callback callback);

signals:
    // The end of a batch that has no callback.
    void onDownloadResFinished(QMap<QString, QString> results);

private slots:
    void onStart();
    void onDownloadSuccess(TASKID id, const QString &filePath);
    void onDownloadError(TASKID id, KDownloadErrorInfo error);

private:
    QString localFilePath(const QString &url) const;
    void startTask(const QString &url, const QString &path);
    void abandonTasks();
    void settle(TASKID id, const QString &filePath, bool succeeded);
    void finish();

    int pending = 0;
    QString saveDir;
    QStringList urls;
    QMap<QString, QString> results;
    QMap<TASKID, QString> tasks;
    Callback callback;
    // An onStart is queued; the current batch still waits for it.
    bool startQueued = false;
    bool startDue = false;
};
