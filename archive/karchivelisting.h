#pragma once

#include <QFuture>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class KArchiveTree;

// Lists one archive once on a listing thread, the tree its own, and hands the result to the
// object's thread as a queued finished(). Cancelling stops the listing within one read of the
// file; a result still queued goes with the object.
class KArchiveListing : public QObject
{
    Q_OBJECT
public:
    explicit KArchiveListing(const QString &path, QObject *parent = nullptr);
    // Cancels; the tree is freed on a thread of its own.
    ~KArchiveListing() override;

    // Queues the listing, before any that were queued earlier.
    void start();
    // Sets the cancel flag, takes back a listing that has not started and waits for a running
    // one; true when there was one of them.
    bool cancel();
    bool isCancelled() const;
    // The tree that the listing fills; whole once finished() has come with ListingSuccess.
    const KArchiveTree *tree() const;

signals:
    // The listing has left the queue and runs.
    void started();
    // A ListingResult; never for a listing that cancel() took back.
    void finished(int result);

private:
    void run();

    const QString m_path;
    QSharedPointer<KArchiveTree> m_tree;
    QFuture<void> m_future;
    // Read by the listing with acquire loads; written here with atomic exchanges.
    bool m_cancel = false;
};
