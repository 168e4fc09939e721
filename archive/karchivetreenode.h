#pragma once

#include <QHash>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// One node of an archive's entry tree. Owned only through QSharedPointer: the tree holds
// the root, and each node's children hash holds the only strong reference to each child.
struct KArchiveTreeNode
{
    QString name;
    QString path;
    bool isDir = false;
    QHash<QString, QSharedPointer<KArchiveTreeNode>> children;
};

Q_DECLARE_METATYPE(const KArchiveTreeNode *)
