/*
 * Each pool is created on first use; the releaser's single thread frees one tree or handle at a
 * time.
 */
#include "listingthreads.h"

#include "karchivetree.h"
#include "ktaskpool.h"

#include <archive.h>

KTaskPool &listingPool()
{
    static KTaskPool pool(2);
    return pool;
}

namespace {

KTaskPool &releaser()
{
    static KTaskPool pool(1);
    return pool;
}

} // namespace

void releaseInBackground(QSharedPointer<KArchiveTree> tree)
{
    // Frees the tree only if this is its last reference.
    if (tree)
        releaser().start([tree = std::move(tree)]() mutable { tree.reset(); });
}

void releaseInBackground(archive *handle)
{
    releaser().start([handle] { archive_read_free(handle); });
}
