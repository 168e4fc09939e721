#include "archivetreeitems.h"

#include "karchivetreenode.h"
#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QFileInfo>
#include <QStandardItem>

namespace {

// A 16 x 16 icon of its own, made from the suite's file icon.
QIcon itemIcon(const QIcon &icon)
{
    return QIcon(icon.pixmap(KLiteStyle::dpiScaledSize(16, 16), QIcon::Normal, QIcon::Off));
}

QIcon folderIcon()
{
    return itemIcon(KDrawHelper::loadFileIconByType(QStringLiteral("folder"), false, true));
}

QIcon fileIcon(const QString &path)
{
    QIcon icon = KDrawHelper::loadFileIconBySuffix(QFileInfo(path).suffix(), false, true);
    if (icon.isNull())
        icon = KDrawHelper::loadFileIconByType(QStringLiteral("other"), false, true);
    return itemIcon(icon);
}

QStandardItem *newNodeItem(const KArchiveTreeNode *node, const QIcon &icon)
{
    auto *item = new QStandardItem(icon, node->name);
    item->setData(QVariant::fromValue(node), Qt::UserRole);
    return item;
}

bool isPlaceholder(const QStandardItem *item)
{
    return item->text().isEmpty();
}

} // namespace

QStandardItem *newRootItem(const KArchiveTreeNode *root, const QString &archivePath)
{
    const QIcon icon
        = itemIcon(KDrawHelper::loadFileIconBySuffix(QFileInfo(archivePath).suffix(), false, true));
    return newNodeItem(root, icon);
}

const KArchiveTreeNode *itemNode(const QStandardItem *item)
{
    return item->data(Qt::UserRole).value<const KArchiveTreeNode *>();
}

void fillFolderItem(QStandardItem *item)
{
    if (item->rowCount() > 0) {
        if (item->rowCount() != 1 || !isPlaceholder(item->child(0)))
            return;
        item->removeRows(0, item->rowCount());
    }
    const KArchiveTreeNode *node = itemNode(item);
    if (!node || node->children.isEmpty()) {
        item->appendRow(new QStandardItem);
        return;
    }
    QList<QStandardItem *> rows;
    rows.reserve(node->children.size());
    for (const QSharedPointer<KArchiveTreeNode> &child : node->children) {
        if (!child)
            continue;
        QStandardItem *row
            = newNodeItem(child.data(), child->isDir ? folderIcon() : fileIcon(child->path));
        if (child->isDir && !child->children.isEmpty())
            row->appendRow(new QStandardItem);
        rows.append(row);
    }
    item->appendRows(rows);
}
