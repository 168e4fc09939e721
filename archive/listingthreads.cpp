#include "listingthreads.h"

#include "karchivetree.h"
#include "ktaskpool.h"

KTaskPool &listingPool()
{
    static KTaskPool pool(2);
    return pool;
}

void releaseInBackground(QSharedPointer<KArchiveTree> tree)
{
    static KTaskPool releaser(1);
    if (tree)
        releaser.start([tree = std::move(tree)]() mutable { tree.reset(); });
}
