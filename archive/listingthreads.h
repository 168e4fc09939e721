#pragma once

#include <QSharedPointer>

class KArchiveTree;
struct archive;
class KTaskPool;

// The threads that list archives for the panes, the newest pane's listing first. Two of them:
// libarchive converts every zip entry's time with the C library's mktime, which takes one
// process-wide lock, and more listings at once only queue for it.
KTaskPool &listingPool();

// Frees the tree on a thread of its own: a tree of a million entries takes a while to free.
void releaseInBackground(QSharedPointer<KArchiveTree> tree);
// The same for a read handle, which may hold a zip's central directory of a million entries.
void releaseInBackground(archive *handle);
