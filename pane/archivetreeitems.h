#pragma once

#include <QString>

class QStandardItem;
struct KArchiveTreeNode;

// The items of the archive tree model: one per node, with the node's name, a 16 x 16 icon and
// the node under Qt::UserRole. An item with no text and no node is the placeholder of a folder
// whose children are not filled in yet (or the blank row of an empty folder).

// The item of the archive's root node, with the archive file's icon.
QStandardItem *newRootItem(const KArchiveTreeNode *root, const QString &archivePath);
// The node that the item carries; null for a placeholder.
const KArchiveTreeNode *itemNode(const QStandardItem *item);
// Replaces a folder item's placeholder by its node's children, each folder with children
// getting a placeholder of its own; a folder without children gets one blank row. Nothing
// when the item is filled already.
void fillFolderItem(QStandardItem *item);
