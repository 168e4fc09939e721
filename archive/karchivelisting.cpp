#include "karchivelisting.h"

#include "karchivetree.h"
#include "ktaskpool.h"
#include "listingthreads.h"
#include "loadarchive.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// Qt hands tasks and queued calls between threads through futexes that ThreadSanitizer
// cannot see; these mark the listing's own hand-overs to and from its thread for it.
void releaseToOtherThread(void *data)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(data);
#else
    Q_UNUSED(data)
#endif
}

void acquireFromOtherThread(void *data)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(data);
#else
    Q_UNUSED(data)
#endif
}

} // namespace

KArchiveListing::KArchiveListing(const QString &path, QObject *parent)
    : QObject(parent), m_path(path), m_tree(QSharedPointer<KArchiveTree>::create(path))
{ }

KArchiveListing::~KArchiveListing()
{
    cancel();
    releaseInBackground(std::move(m_tree));
}

void KArchiveListing::start()
{
    (void)__atomic_exchange_n(&m_cancel, false, __ATOMIC_ACQ_REL);
    releaseToOtherThread(this);
    m_future = listingPool().start([this] { run(); });
}

bool KArchiveListing::cancel()
{
    (void)__atomic_exchange_n(&m_cancel, true, __ATOMIC_ACQ_REL);
    const bool running = m_future.isRunning();
    if (running && !listingPool().tryTake(m_future))
        m_future.waitForFinished();
    acquireFromOtherThread(this);
    return running;
}

bool KArchiveListing::isCancelled() const
{
    return __atomic_load_n(&m_cancel, __ATOMIC_ACQUIRE);
}

const KArchiveTree *KArchiveListing::tree() const
{
    return m_tree.data();
}

void KArchiveListing::run()
{
    acquireFromOtherThread(this);
    QMetaObject::invokeMethod(
        this, [this] { emit started(); }, Qt::QueuedConnection);
    const int result = loadArchive(m_path, m_tree.data(), &m_cancel);
    releaseToOtherThread(this);
    // Posted before the wait in cancel() ends, so it is dropped with the object if it is
    // still queued then.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            acquireFromOtherThread(this);
            emit finished(result);
        },
        Qt::QueuedConnection);
}
