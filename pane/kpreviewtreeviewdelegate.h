#pragma once

#include <QStyledItemDelegate>

// Rows of the archive tree: a fixed height and a rounded hover background instead of the
// style's hover and selection backgrounds.
class KPreviewTreeViewDelegate : public QStyledItemDelegate
{
public:
    explicit KPreviewTreeViewDelegate(QObject *parent = nullptr);
    ~KPreviewTreeViewDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
