#include "kpreviewtreeview.h"

#include "kdrawhelper.h"
#include "klitescrollbar.h"
#include "klitestyle.h"
#include "kpreviewbranchstyle.h"
#include "kpreviewtreeviewdelegate.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

KPreviewTreeView::KPreviewTreeView(QWidget *parent) : QTreeView(parent)
{
    initUi();
}

KPreviewTreeView::~KPreviewTreeView() = default;

void KPreviewTreeView::initUi()
{
    setHeaderHidden(true);
    setMouseTracking(true);
    setFrameStyle(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setUniformRowHeights(true);

    delegate = new KPreviewTreeViewDelegate(this);
    setItemDelegate(delegate);

    const QString themeClass = QStringLiteral("KPreviewTree");
    setFont(KDrawHelper::getFontFromThemeWithDpi(themeClass, KDrawHelper::Prop_Text, QFont()));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText,
                 KDrawHelper::getColorFromTheme(themeClass, KDrawHelper::Prop_Text,
                                                QColor("#0D0D0DE5"), true));
    // The rows draw their own selection; the branch area must not show the style's.
    pal.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(pal);

    auto *scrollBar = new KLiteScrollBar(Qt::Vertical, this);
    scrollBar->setContextMenuPolicy(Qt::NoContextMenu);
    scrollBar->setAddLineButtonVisible(false);
    scrollBar->setSubLineButtonVisible(false);
    scrollBar->setAutoFillBackground(false);
    scrollBar->setCursor(Qt::ArrowCursor);
    scrollBar->setProperty("ScrollBarOverlap", true);
    setVerticalScrollBar(scrollBar);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *branchStyle = new KPreviewBranchStyle(style());
    branchStyle->setParent(this);
    setStyle(branchStyle);
    if (viewport())
        viewport()->setStyleSheet(QStringLiteral("background-color: transparent;"));
}

void KPreviewTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    if (!indexAt(event->pos()).isValid())
        clearSelection();
}

void KPreviewTreeView::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    focused = true;
}

void KPreviewTreeView::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    focused = false;
}

void KPreviewTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    const QModelIndexList selected
        = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    if (focused) {
        const QColor border
            = KDrawHelper::getColorFromTheme(QStringLiteral("KPreviewTreeSelectedItem"),
                                             KDrawHelper::Prop_Border, QColor("#1F69E0"), true);
        painter.setPen(
            QPen(border, KLiteStyle::dpiScaled(2.0), Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter.setBrush(KDrawHelper::getColorFromTheme(QStringLiteral("KPreviewTreeSelectedItem"),
                                                        KDrawHelper::Prop_Background,
                                                        QColor("#1A1F69E0"), true));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KDrawHelper::getColorFromTheme(QStringLiteral("KPreviewTreeNormalItem"),
                                                        KDrawHelper::Prop_Background,
                                                        QColor("#0D0D0D1A"), true));
    }
    if (selected.size() != 1)
        return;
    const int inset = KLiteStyle::dpiScaledInt(4.0);
    QRect rect = visualRect(selected.first()).adjusted(inset, inset, -inset, -inset);
    rect.setLeft(KLiteStyle::dpiScaledInt(2.0) - horizontalScrollBar()->value());
    painter.drawRoundedRect(rect, inset, inset, Qt::AbsoluteSize);
}
