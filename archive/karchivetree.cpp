#include "karchivetree.h"

#include <QDir>
#include <QVector>

namespace {

QSharedPointer<KArchiveTreeNode> makeNode(const QString& name, const QString& path, bool isDir)
{
    // One allocation for the node and its reference counts.
    auto node = QSharedPointer<KArchiveTreeNode>::create();
    node->name = name;
    node->path = path;
    node->isDir = isDir;
    return node;
}

// The components up to and including parts[last], joined with the separator. A path without
// empty components shares its prefix (or itself) instead of joining again.
QString joinedPath(const QString& path, const QVector<QStringRef>& parts, int last, bool compact)
{
    const QChar separator = QDir::separator();
    if (compact)
        return path.left(parts.at(last).position() + parts.at(last).size());
    QString joined = parts.at(0).toString();
    for (int i = 1; i <= last; ++i)
        joined += separator + parts.at(i);
    return joined;
}

} // namespace

KArchiveTree::KArchiveTree(const QString& archivePath)
    : root(makeNode(archivePath.mid(archivePath.lastIndexOf(QDir::separator()) + 1), archivePath, true))
{
}

void KArchiveTree::clear()
{
    if (root)
        root->children.clear();
}

void KArchiveTree::addPath(const QString& path, bool isDir)
{
    if (!root)
        return;
    const QVector<QStringRef> parts = path.splitRef(QDir::separator(), Qt::SkipEmptyParts);
    int partsLength = parts.size() - 1;
    for (const QStringRef& part : parts)
        partsLength += part.size();
    const bool compact = partsLength == path.size();

    KArchiveTreeNode* current = root.data();
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).toString();
        QSharedPointer<KArchiveTreeNode>& child = current->children[part];
        if (!child)
            child = makeNode(part, joinedPath(path, parts, i, compact), i == parts.size() - 1 ? isDir : true);
        current = child.data();
    }
}
