#include "karchivetree.h"

#include "compactpath.h"

#include <QDir>

namespace {

QSharedPointer<KArchiveTreeNode> makeNode(const QString &name, const QString &path, bool isDir)
{
    // One allocation for the node and its reference counts.
    auto node = QSharedPointer<KArchiveTreeNode>::create();
    node->name = name;
    node->path = path;
    node->isDir = isDir;
    return node;
}

} // namespace

KArchiveTree::KArchiveTree(const QString &archivePath)
    : root(makeNode(archivePath.mid(archivePath.lastIndexOf(QDir::separator()) + 1), archivePath,
                    true))
{ }

void KArchiveTree::clear()
{
    if (root)
        root->children.clear();
}

void KArchiveTree::addPath(const QString &path, bool isDir)
{
    if (!root)
        return;
    const QChar separator = QDir::separator();
    int lastEnd = path.size();
    while (lastEnd > 0 && path.at(lastEnd - 1) == separator)
        --lastEnd;

    // Each non-empty part between separators is looked up below the previous one; a new node's
    // path is the prefix of path up to its part, without empty components.
    KArchiveTreeNode *current = root.data();
    for (int start = 0; start < lastEnd;) {
        int end = path.indexOf(separator, start);
        if (end < 0)
            end = path.size();
        if (end > start) {
            const QString part = path.mid(start, end - start);
            QSharedPointer<KArchiveTreeNode> &child = current->children[part];
            if (!child)
                child = makeNode(part, compactPath(path.left(end)), end == lastEnd ? isDir : true);
            current = child.data();
        }
        start = end + 1;
    }
}
