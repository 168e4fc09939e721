#include "kpreviewtreeviewdelegate.h"

#include "kdrawhelper.h"
#include "klitestyle.h"

#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

KPreviewTreeViewDelegate::KPreviewTreeViewDelegate(QObject *parent)
    : QStyledItemDelegate(parent) { }

KPreviewTreeViewDelegate::~KPreviewTreeViewDelegate() = default;

void KPreviewTreeViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // The view draws the selection; the style's focus frame of the current row would sit on it.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);

    if (option.state & QStyle::State_MouseOver) {
        painter->save();
        painter->setBrush(KDrawHelper::getColorFromTheme(QStringLiteral("KPreviewTreeHoverItem"),
                                                         KDrawHelper::Prop_Background,
                                                         QColor("#0D0D0D0F"), true));
        painter->setPen(Qt::NoPen);
        painter->setRenderHint(QPainter::Antialiasing);
        const auto *view = qobject_cast<const QTreeView *>(option.widget);
        if (index.column() == 0 && view && view->horizontalScrollBar()) {
            const int inset = KLiteStyle::dpiScaledInt(4.0);
            QRect rect = option.rect.adjusted(inset, inset, -inset, -inset);
            rect.setLeft(KLiteStyle::dpiScaledInt(2.0) - view->horizontalScrollBar()->value());
            painter->drawRoundedRect(rect, inset, inset, Qt::AbsoluteSize);
        }
        painter->restore();
    }
    QStyledItemDelegate::paint(painter, plain, index);
}

QSize KPreviewTreeViewDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(KLiteStyle::dpiScaledInt(32.0));
    return size;
}
