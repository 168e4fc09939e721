/*
 * Serves configuration entries from files and reports their changes through one file-system
 * watcher. addWatch stores an entry's content at registration. Any watcher signal, whatever path
 * it names, makes onWatchedPathChanged reread the entries of all live watches and call the slots
 * of those that differ from the stored state. getData reads the file afresh and does not use the
 * watches.
 */
#include "kfpccomb.h"

#include "vrx/dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The entry's bytes; exists tells an empty entry from a missing one.
QByteArray readEntry(const QString &path, bool *exists)
{
    QFile file(path);
    *exists = file.open(QIODevice::ReadOnly);
    return *exists ? file.readAll() : QByteArray();
}

} // namespace

KFpccomb::KFpccomb(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &KFpccomb::onWatchedPathChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &KFpccomb::onWatchedPathChanged);
}

KFpccomb *KFpccomb::getInstance()
{
    // The application object deletes its child on destruction; the QPointer then turns null
    // instead of dangling.
    static QPointer<KFpccomb> instance;
    if (!instance && QCoreApplication::instance())
        instance = new KFpccomb(QCoreApplication::instance());
    return instance;
}

bool KFpccomb::addWatch(qint64 group, qint64 id, QObject *receiver, const char *slot)
{
    if (!receiver || !slot || !*slot)
        return false;
    // SLOT() puts one digit before the signature, skipped here; normalizing makes the spelling
    // match the meta-object's.
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    const int index = receiver->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        return false;
    const QMetaMethod method = receiver->metaObject()->method(index);
    if (method.parameterCount() != 2 || method.parameterType(0) != QMetaType::LongLong
        || method.parameterType(1) != QMetaType::LongLong)
        return false;

    Watch watch{group, id, receiver, method, QByteArray(), false};
    const QString path = entryPath(group, id);
    const QString folder = QFileInfo(path).absolutePath();
    // The folder is watched too, because a file that does not exist yet cannot be. Entries of one
    // group share a folder, which is added once.
    if (!QDir().mkpath(folder)
        || (!m_watcher.directories().contains(folder) && !m_watcher.addPath(folder)))
        return false;
    // Watched before it is read, so that no change falls between the two.
    watchEntryFile(watch);
    watch.content = readEntry(path, &watch.exists);
    m_watches << watch;
    return true;
}

QSharedPointer<KFpccombData> KFpccomb::getData(qint64 group, qint64 id) const
{
    bool exists = false;
    const QByteArray content = readEntry(entryPath(group, id), &exists);
    // A missing file gives null, but an empty file gives an entry with empty text.
    if (!exists)
        return {};
    return QSharedPointer<KFpccombData>::create(group, id, QString::fromUtf8(content));
}

QString KFpccomb::entryPath(qint64 group, qint64 id)
{
    return vrx::dirs::halvaneHome() + QStringLiteral("/fpc/%1/%2").arg(group).arg(id);
}

void KFpccomb::onWatchedPathChanged()
{
    m_watches.erase(std::remove_if(m_watches.begin(), m_watches.end(),
                                   [](const Watch &watch) { return !watch.receiver; }),
                    m_watches.end());
    QVector<Watch> changed;
    for (Watch &watch : m_watches) {
        // Renewed before the read, as in addWatch, so that a later write raises another signal.
        watchEntryFile(watch);
        bool exists = false;
        const QByteArray content = readEntry(entryPath(watch.group, watch.id), &exists);
        // Changes to a neighbouring entry and rewrites with the same bytes stop here.
        if (exists == watch.exists && content == watch.content)
            continue;
        watch.exists = exists;
        watch.content = content;
        changed << watch;
    }
    // Slots may add watches, so they run after the walk.
    for (const Watch &watch : qAsConst(changed)) {
        // A slot called earlier in this loop may have deleted this receiver.
        if (watch.receiver)
            watch.slot.invoke(watch.receiver, Qt::AutoConnection, Q_ARG(qint64, watch.group),
                              Q_ARG(qint64, watch.id));
    }
}

// A file replaced by a rename is a new file: watch it again.
void KFpccomb::watchEntryFile(const Watch &watch)
{
    const QString path = entryPath(watch.group, watch.id);
    if (QFileInfo::exists(path) && !m_watcher.files().contains(path))
        m_watcher.addPath(path);
}
