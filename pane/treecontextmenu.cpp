// The archive tree's context menu: open and extract rows, and the AI functions of the clicked
// document's kind when the remote switch offers them.
#include "previewwidget.h"

#include "aifuncconfig.h"
#include "karchivetreenode.h"
#include "klitemenu.h"
#include "kpreviewtreeview.h"
#include "panemenu.h"
#include "previewaimenucontainer.h"
#include "usageevent.h"
#include "vrx/tolm.h"

#include <QSet>
#include <QWidgetAction>

namespace {

// The text after the last dot of the path's file name, lower-cased; "" without a dot.
QString lowerSuffix(const QString &path)
{
    const int nameStart
        = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < nameStart ? QString() : path.mid(dot + 1).toLower();
}

// The configuration key of the document kind of path; "" for no known kind.
QString documentKindKey(const QString &path)
{
    struct Kind
    {
        QSet<QString> suffixes;
        QString key;
    };
    static const QList<Kind> kinds{
        {{QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("tovi"),
          QStringLiteral("rtf")},
         QStringLiteral("toviFunc")},
        {{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ledra")},
         QStringLiteral("ledraFunc")},
        {{QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("vlx")},
         QStringLiteral("slidraFunc")},
        {{QStringLiteral("pdf")}, QStringLiteral("pdfFunc")},
    };
    const QString suffix = lowerSuffix(path);
    for (const Kind &kind : kinds) {
        if (kind.suffixes.contains(suffix))
            return kind.key;
    }
    return QString();
}

// The AI functions configured for the node's document kind; none for no node or kind.
AiFuncList documentAiFuncs(const KArchiveTreeNode *node)
{
    if (!node || node->path.isEmpty())
        return {};
    const QString key = documentKindKey(node->path);
    return key.isEmpty() ? AiFuncList() : getComponentAiFuncList(key);
}

} // namespace

void PreviewWidget::onRequestContextMenu(const QPoint &pos)
{
    postPaneUsageEvent(QStringLiteral("preview_contextmenu_show"));
    if (!treeView)
        return;
    const QModelIndex index = treeView->indexAt(pos);

    KLiteMenu *menu = newPaneMenu(nullptr, QStringLiteral("arcpane_treeview_menue"), menuStyle);
    addTextMenuAction(menu, QStringLiteral("open"), tr("Open"), this,
                      &PreviewWidget::onTriggeredOpen,
                      index.isValid() && !treeView->isExpanded(index));
    addTextMenuAction(menu, QStringLiteral("extract_selected"), tr("Extract selected"), this,
                      &PreviewWidget::onTriggeredExtractSelected, index.isValid());
    addTextMenuAction(menu, QStringLiteral("extract_all"), tr("Extract all"), this,
                      &PreviewWidget::onTriggeredExtractAll, true);

    const bool aiOffered = vrx::tolm::boolValue(QStringLiteral("PreviewMode"),
                                                QStringLiteral("IsUseAIPPTtab"), nullptr);
    const AiFuncList funcs
        = aiOffered && model ? documentAiFuncs(nodeFromIndex(index)) : AiFuncList();
    if (!funcs.isEmpty()) {
        auto *container = new PreviewAiMenuContainer(menu);
        container->setObjectName(QStringLiteral("arcpane_aimenu_container"));
        container->setAiFuncs(funcs);
        connect(container, &PreviewAiMenuContainer::invokeComponentAiFunc, this,
                &PreviewWidget::onInvokeComponentAiFunc);
        auto *row = new QWidgetAction(menu);
        row->setDefaultWidget(container);
        menu->addAction(row);
    }

    // A CLOSE served inside the menu's loop may destroy the pane: the menu, which has no
    // parent, then closes, and nothing of the pane is touched after it. The position is the
    // viewport's.
    connect(this, &QObject::destroyed, menu, &QWidget::close);
    execPaneMenu(menu, treeView->viewport()->mapToGlobal(pos), this);
}
