#include "kcorvelresdownloader.h"

#include "corvelpicture.h"
#include "kdownloadmgr.h"
#include "kdownloadtask.h"
#include "vrx/dirs.h"
#include "vrx/kprocess.h"

#include <QDir>

namespace {

// Redirects a picture transfer may follow.
const int kPictureRedirects = 5;

bool isPictureUrl(const QString &url)
{
    return url.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        || url.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

// A name that stays inside the save folder on every platform.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

} // namespace

KCorvelResDownloader::KCorvelResDownloader(QObject *parent) : QObject(parent)
{
    dlkit::registerMetaTypes();
    // For queued connections to onDownloadResFinished.
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
}

void KCorvelResDownloader::download(const QStringList &urls, const QString &saveDir,
                                    Callback callback)
{
    this->saveDir = saveDir;
    this->urls = urls;
    this->callback = std::move(callback);
    abandonTasks();
    pending = 0;
    tasks.clear();
    results.clear();
    if (vrx::dirs::inBlackDownloadDir(saveDir)) {
        startDue = false;
        finish();
        return;
    }
    startDue = true;
    // One queued start serves every batch begun before it runs.
    if (!startQueued) {
        startQueued = true;
        QMetaObject::invokeMethod(this, "onStart", Qt::QueuedConnection);
    }
}

QString KCorvelResDownloader::localFilePath(const QString &url) const
{
    if (!isPictureUrl(url))
        return QString();
    const QString name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    if (!isPlainFileName(name))
        return QString();
    return saveDir + QDir::separator() + name;
}

void KCorvelResDownloader::onStart()
{
    startQueued = false;
    if (!startDue)
        return;
    startDue = false;
    for (const QString &url : qAsConst(urls)) {
        if (!vrx::vardo::KProcess::checkUrl(url))
            continue;
        const QString path = localFilePath(url);
        if (path.isEmpty() || results.contains(url) || tasks.key(url))
            continue;
        if (corvelpicture::isUsablePicture(path))
            results.insert(url, path);
        else
            startTask(url, path);
    }
    if (pending == 0)
        finish();
}

void KCorvelResDownloader::startTask(const QString &url, const QString &path)
{
    ++pending;
    KDownloadParams params;
    params.setUrl(url);
    params.setSavePath(path);
    params.setOperation(KDownloadParams::OperationHttpGet);
    params.setPriority(KDownloadParams::PriorityNormal);
    params.setEnableSSL(true);
    params.setBodyCheck([](QIODevice *body) { return corvelpicture::isUsablePicture(body); });
    const TASKID id = KDownloadMgr::defaultInstance()->createTask(params);
    tasks.insert(id, url);
    auto *task = new KDownloadTask(this);
    task->setOption(KDownloadTask::OptionMaxRedirects, &kPictureRedirects);
    connect(task, &KDownloadTask::onSuccess, this, &KCorvelResDownloader::onDownloadSuccess);
    connect(task, &KDownloadTask::onError, this, &KCorvelResDownloader::onDownloadError);
    task->attach(id, nullptr);
    task->run();
}

// The tasks of an earlier batch run on unheard, and go.
void KCorvelResDownloader::abandonTasks()
{
    for (KDownloadTask *task :
         findChildren<KDownloadTask *>(QString(), Qt::FindDirectChildrenOnly)) {
        disconnect(task, nullptr, this, nullptr);
        task->deleteLater();
    }
}

void KCorvelResDownloader::onDownloadSuccess(TASKID id, const QString &filePath)
{
    settle(id, filePath, true);
}

void KCorvelResDownloader::onDownloadError(TASKID id, KDownloadErrorInfo error)
{
    Q_UNUSED(error)
    settle(id, QString(), false);
}

// Counts the outcome of a task of the current batch; any other id is ignored.
void KCorvelResDownloader::settle(TASKID id, const QString &filePath, bool succeeded)
{
    auto *task = qobject_cast<KDownloadTask *>(sender());
    const auto it = tasks.find(id);
    if (it != tasks.end()) {
        if (succeeded)
            results.insert(it.value(), filePath);
        tasks.erase(it);
        if (--pending == 0)
            finish();
    }
    if (task)
        task->deleteLater();
}

// The callback may start the next batch: it gets copies of what it needs.
void KCorvelResDownloader::finish()
{
    const QMap<QString, QString> finished = results;
    if (callback) {
        const Callback done = callback;
        done(finished);
    } else {
        emit onDownloadResFinished(finished);
    }
}
