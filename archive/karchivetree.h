#pragma once

#include <QSharedPointer>
#include <QString>

#include "karchivetreenode.h"

// The entry tree of one archive: a root node for the archive file, and below it one node
// for every distinct path component of the entry names.
class KArchiveTree
{
public:
    explicit KArchiveTree(const QString &archivePath);

    // Releases every node below the root.
    void clear();
    // Adds one decoded entry name whose components are separated by QDir::separator().
    // Existing nodes are kept as they are: the first entry that creates a node decides its kind.
    void addPath(const QString &path, bool isDir);

    QSharedPointer<KArchiveTreeNode> root;
};
