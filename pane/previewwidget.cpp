/*
 * Runs the pane from the listing of the archive to the user's actions on it. The constructor
 * starts the listing, and its result decides which page is built and shown in place of the loading
 * page. Tree items are made from the root down, a folder being filled when it is expanded. Actions
 * on the archive or on the selected entry become launcher arguments, so no extraction is done in
 * these methods. Resizing arrives apart from this flow, through a registered window message that
 * may come before the tree page exists.
 */
#include "previewwidget.h"

#include "archivetoollaunch.h"
#include "archivetreeitems.h"
#include "closepreviewpane.h"
#include "cloudactions.h"
#include "disablearcpane.h"
#include "karchivelisting.h"
#include "karchivetree.h"
#include "karchivetreenode.h"
#include "kdrawhelper.h"
#include "klitebutton.h"
#include "klitecontentdlg.h"
#include "klitelabel.h"
#include "klitemenu.h"
#include "kliteprogressring.h"
#include "klitestyle.h"
#include "kpreviewtreeview.h"
#include "loadarchive.h"
#include "pagebrowser.h"
#include "pagelayout.h"
#include "panemenu.h"
#include "previewprotocol.h"
#include "usageevent.h"
#include "winwindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Windows gives the same id for the same name to every process of the session, so the sender needs
// to know only the name. The static keeps it to one registration.
UINT resizeMessageId()
{
    static const UINT id = RegisterWindowMessageW(platform::resizeMessageName);
    return id;
}

} // namespace

// Outside the anonymous namespace: the resource initialiser has external linkage.
static void registerIconResources()
{
    // The static's initialiser runs once, however many panes are created. The explicit call
    // matters when the icons come from a static library, whose resource initialiser the linker
    // could otherwise drop.
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons_svg);
        return true;
    }();
    Q_UNUSED(registered)
}

PreviewWidget::PreviewWidget(const QString &filePath, HWND parentWindow)
    : QWidget(nullptr), filePath(filePath), parentWindow(parentWindow)
{
    registerIconResources();
    setWindowFlags(Qt::FramelessWindowHint);
    // Gives the pane a window handle of its own; nativeEventFilter compares the target of a resize
    // message with it.
    setAttribute(Qt::WA_NativeWindow);
    setContentsMargins(0, 0, 0, 0);
    // This filter sees the native messages of the whole application, not just the pane's, hence
    // the checks in nativeEventFilter. The base class's destructor takes it out again.
    QCoreApplication::instance()->installNativeEventFilter(this);
    // The proxy works over its own base style, so the pane may own it.
    if (style()) {
        menuStyle = new KLiteStyle(style());
        menuStyle->setParent(this);
    }

    QPalette pal = palette();
    pal.setColor(backgroundRole(),
                 KDrawHelper::getColorFromTheme(QStringLiteral("CommonThemePalette"),
                                                QStringLiteral("qd-color-background-plate"),
                                                QColor("#F5F5F5"), true));
    setPalette(pal);

    startLoadArchive();
}

PreviewWidget::~PreviewWidget()
{
    // Called while the listing is surely alive: it is a child of the pane and is destroyed only
    // later, by the base class.
    if (listing->cancel())
        postPaneUsageEvent(QStringLiteral("preview_cancel"));
    // The tree's names are shared with the tree page's items, and the listing frees the tree
    // on a thread of its own when it goes with the pane's other children.
    delete treePage;
    // The view went with the tree page, so nothing shows the model any more. Without a successful
    // listing both pointers are null, which delete accepts.
    delete model;
}

void PreviewWidget::startLoadArchive()
{
    // Shows one page at a time. The loading page stays in the stack, hidden, once another page has
    // taken its place.
    pages = new QStackedLayout(this);
    listing = new KArchiveListing(filePath, this);
    // Needs the listing to exist already, because the progress ring is connected to its started
    // signal.
    initLoadingPage();
    pages->setCurrentWidget(loadingPage);
    postPaneUsageEvent(QStringLiteral("loading"));
    connect(listing, &KArchiveListing::finished, this, &PreviewWidget::onArchiveLoaded);
    // Comes after the connections, so that neither started nor finished can be missed.
    listing->start();
}

// Pages are built here on demand: an archive that lists well never gets an encrypted or error
// page.
void PreviewWidget::onArchiveLoaded(int result)
{
    switch (result) {
    case ListingSuccess:
        initTreePage();
        pages->setCurrentWidget(treePage);
        // Needs the view, the model and the connections that initTreePage makes.
        initTreeRootItem();
        postPaneUsageEvent(QStringLiteral("preview_success"));
        break;
    // The loading page stays, and no event is posted from here.
    case ListingCancelled:
        break;
    case ListingEncrypted:
        initEncryptPage();
        pages->setCurrentWidget(encryptPage);
        postPaneUsageEvent(QStringLiteral("preview_encrypt"));
        break;
    // Any result not named above is shown as an error, so a new listing result ends up here until
    // it gets a case of its own.
    default:
        initErrorPage();
        pages->setCurrentWidget(errorPage);
        postPaneUsageEvent(QStringLiteral("preview_error"));
        break;
    }
}

void PreviewWidget::initLoadingPage()
{
    // Created without a parent; addWidget on the pane's layout makes it a child of the pane.
    loadingPage = new QWidget;
    QVBoxLayout *layout = newPageLayout(loadingPage);

    // The ring turns while the listing runs, not while it waits for a listing thread: the
    // frames of hundreds of waiting panes would take the whole GUI thread.
    auto *ring = new KLiteProgressRing(nullptr, false);
    ring->setBorderWidth(KLiteStyle::dpiScaledInt(4.0));
    ring->setRadius(KLiteStyle::dpiScaledInt(15.0));
    ring->setWaitingTailStyle(true);
    connect(listing, &KArchiveListing::started, ring, &KLiteProgressRing::start);

    loadingLabel = new KLiteLabel(tr("Loading, please wait ..."));
    loadingLabel->applyThemeClass(QStringLiteral("KPreviewTipDetail"), false);

    layout->addLayout(newCentredRow(ring));
    layout->addSpacing(KLiteStyle::dpiScaledInt(16.0));
    layout->addWidget(loadingLabel);
    pages->addWidget(loadingPage);
}

void PreviewWidget::initEncryptPage()
{
    encryptPage = new QWidget(this);
    QVBoxLayout *layout = newPageLayout(encryptPage);

    encryptTitleLabel = newPageText(tr("Unable to preview encrypted compressed file"),
                                    QStringLiteral("KPreviewTipTitle"));
    encryptDetailLabel = newPageText(
        tr("Do you have a password? Click to decompress and view the file immediately"),
        QStringLiteral("KPreviewTipDetail"));
    // The longest text of the pages; it wraps instead of widening a narrow pane.
    encryptDetailLabel->setWordWrap(true);

    auto *button = new KLiteButton(nullptr, KLiteButton::CustomSize);
    button->setText(tr("extract"));
    button->setMinimumSize(KLiteStyle::dpiScaledSize(70, 30));
    button->applyThemeClass(QStringLiteral("KPreviewTipUncompressBtn"), false);
    connect(button, &KLiteButton::clicked, this, &PreviewWidget::onExtractEncryptClicked);

    layout->addWidget(newPageIcon(QStringLiteral(":/icons_svg/lock.svg")));
    layout->addSpacing(KLiteStyle::dpiScaledInt(8.0));
    layout->addWidget(encryptTitleLabel);
    layout->addSpacing(KLiteStyle::dpiScaledInt(8.0));
    layout->addWidget(encryptDetailLabel);
    layout->addSpacing(KLiteStyle::dpiScaledInt(24.0));
    layout->addLayout(newCentredRow(button));
    pages->addWidget(encryptPage);
}

// Offers a text and no button, unlike the encrypted page, so the user has no retry from here.
void PreviewWidget::initErrorPage()
{
    errorPage = new QWidget(this);
    QVBoxLayout *layout = newPageLayout(errorPage);

    errorLabel = newPageText(tr("Preview failed, please try again later"),
                             QStringLiteral("KPreviewTipDetail"));

    layout->addWidget(newPageIcon(QStringLiteral(":/icons_svg/warning.svg")));
    layout->addSpacing(KLiteStyle::dpiScaledInt(8.0));
    layout->addWidget(errorLabel);
    pages->addWidget(errorPage);
}

bool PreviewWidget::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    MSG msg;
    // Messages are passed on by returning false, at this check and the two below; only a resize
    // meant for this pane is consumed.
    if (!platform::decodeNativeEvent(eventType, message, &msg))
        return false;
    if (msg.message != resizeMessageId())
        return false;
    // Several panes may live in one process, each with its own filter. lParam names the window
    // that is meant, and the others let the message go on to the next filter.
    if (msg.lParam != LPARAM(winId()))
        return false;
    // The low 16 bits hold the width and the next 16 the height: 0x02580190 gives a width of 400
    // and a height of 600.
    const int width = int(msg.wParam & 0xFFFF);
    const int height = int((msg.wParam >> 16) & 0xFFFF);
    // The position is fixed at the origin; only the size comes from the message.
    setGeometry(0, 0, width, height);
    // Setting the geometry alone does not switch the buttons between full and compact. Both calls
    // return early while the tree page is not built, so a resize during loading is harmless.
    updateExtractButtonsLayout();
    updateCloudButtonsLayout();
    return true;
}

// Tree model and expansion.

void PreviewWidget::initTreeRootItem()
{
    const KArchiveTree *tree = listing->tree();
    if (!treeView || !model || !tree->root)
        return;
    QStandardItem *item = newRootItem(tree->root.data(), filePath);
    model->appendRow(item);
    // Raises the expanded signal, and onItemExpanded then creates the first level of entries.
    // Without this the user would see the archive's row alone.
    treeView->setExpanded(item->index(), true);
}

// Runs at every expansion, also when a folder is opened again after a collapse, so both the event
// and the fill step repeat.
void PreviewWidget::onItemExpanded(const QModelIndex &index)
{
    postPaneUsageEvent(QStringLiteral("expand"));
    if (!index.isValid() || !model)
        return;
    if (QStandardItem *item = model->itemFromIndex(index))
        fillFolderItem(item);
}

void PreviewWidget::onItemCollapsed(const QModelIndex &index)
{
    postPaneUsageEvent(QStringLiteral("collapse"));
    if (!treeView)
        return;
    // The selected row may have been inside the folder that just closed. Moving the selection to
    // the folder keeps later actions from working on an entry that is out of sight.
    treeView->clearSelection();
    treeView->setCurrentIndex(index);
}

void PreviewWidget::onTreeSelectionChanged(const QItemSelection &selected,
                                           const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    if (!treeView || !treeView->selectionModel())
        return;
    // The signal's arguments hold only what changed, so the whole selection is read from the
    // selection model.
    QItemSelectionModel *selection = treeView->selectionModel();
    extractSelectButton->setEnabled(selection->hasSelection());
    // The button above follows any selection, while a click event is posted for exactly one row:
    // selecting three rows enables the button and posts nothing.
    const QModelIndexList rows = selection->selectedRows(0);
    if (rows.size() != 1)
        return;
    const QStandardItem *item = model->itemFromIndex(rows.first());
    const KArchiveTreeNode *node = item ? itemNode(item) : nullptr;
    if (node)
        postPaneUsageEvent(node->isDir ? QStringLiteral("folder_click")
                                       : QStringLiteral("file_click"));
}

// Counts cells, not rows. No selected cell, or more than one, gives an invalid index, which
// selectedEntry turns into null.
QModelIndex PreviewWidget::selectedIndex() const
{
    if (!treeView || !treeView->selectionModel())
        return {};
    const QModelIndexList indexes = treeView->selectionModel()->selectedIndexes();
    return indexes.size() == 1 ? indexes.first() : QModelIndex();
}

const KArchiveTreeNode *PreviewWidget::nodeFromIndex(const QModelIndex &index) const
{
    if (!model)
        return nullptr;
    // Gives null for an invalid index, so callers may pass the result of indexAt unchecked.
    const QStandardItem *item = model->itemFromIndex(index);
    return item ? itemNode(item) : nullptr;
}

const KArchiveTreeNode *PreviewWidget::selectedEntry() const
{
    const QModelIndex index = selectedIndex();
    const KArchiveTreeNode *node = index.isValid() ? nodeFromIndex(index) : nullptr;
    // An empty path must not get through, since an empty selection path is what the extract-all
    // action passes for the whole archive.
    return node && !node->path.isEmpty() ? node : nullptr;
}

// Pane actions.

void PreviewWidget::launchArchiveTool(const QString &action, const QString &selectPath)
{
    // The archive's own path always goes along; selectPath names an entry inside it, or is empty
    // when the action concerns the whole archive.
    startCompactLauncher(archiveToolArguments(action, filePath, selectPath));
}

void PreviewWidget::onItemDoubleClicked(const QModelIndex &index)
{
    const KArchiveTreeNode *node = nodeFromIndex(index);
    if (!node || node->path.isEmpty())
        return;
    postPaneUsageEvent(node->isDir ? QStringLiteral("folder_doubleclick")
                                   : QStringLiteral("file_doubleclick"));
    // For a folder the event is all that happens here; opening it is left to the view.
    if (!node->isDir)
        launchArchiveTool(QStringLiteral("preview_open_file"), node->path);
}

void PreviewWidget::onExtractAllClicked()
{
    postPaneUsageEvent(QStringLiteral("unzip_all"));
    launchArchiveTool(QStringLiteral("preview_extract_all"), QString());
}

void PreviewWidget::onExtractSelectClicked()
{
    postPaneUsageEvent(QStringLiteral("unzip_select"));
    // Looked up at the click rather than remembered, so the path matches the current selection.
    // The event above is posted even if there is no entry to extract.
    if (const KArchiveTreeNode *node = selectedEntry())
        launchArchiveTool(QStringLiteral("preview_extract_select"), node->path);
}

void PreviewWidget::onExtractEncryptClicked()
{
    postPaneUsageEvent(QStringLiteral("unzip_encrypt"));
    // The same action as extract all; just the usage event tells the two buttons apart.
    launchArchiveTool(QStringLiteral("preview_extract_all"), QString());
}

void PreviewWidget::onProblemFeedback()
{
    openInPageBrowser(buildFeedbackUrl(tr("Tovi decompression"), QStringLiteral("1000229"),
                                       tr("Preview panel"), QString(), true));
    postPaneUsageEvent(QStringLiteral("feedback"));
}

void PreviewWidget::onClosePreview()
{
    closeExplorerPreviewPane(parentWindow);
    postPaneUsageEvent(QStringLiteral("closepreview"));
}

void PreviewWidget::onDisableArcpane()
{
    postPaneUsageEvent(QStringLiteral("disablepreview_click"));
    KLiteContentDlg *dialog = newDisableDialog(this);
    // With the pane as context object the connection ends when the pane is destroyed, although
    // disableArcpane is not a member.
    connect(dialog, &KLiteContentDlg::finished, this, disableArcpane);
    // open returns at once, so the dialog can be moved after it, when its size is known. With the
    // pane's centre at 500, 400 on the screen, a dialog of 300 by 200 goes to 350, 300.
    dialog->open();
    dialog->move(mapToGlobal(rect().center()) - QPoint(dialog->width() / 2, dialog->height() / 2));
}

void PreviewWidget::onUploadFileToCloud()
{
    postPaneUsageEvent(QStringLiteral("uploadToCloud_click"));
    const QString library = cloudBoxLibrary();
    // Evaluated from left to right and stopped at the first false: with no library, neither of the
    // ensure calls is made.
    if (!library.isEmpty() && ensureNimboRunning() && ensureLoggedIn())
        scheduleUpload(this, filePath, library);
}

void PreviewWidget::onShareFile()
{
    postPaneUsageEvent(QStringLiteral("share_click"));
    if (ensureNimboRunning() && ensureLoggedIn())
        shareArchive(filePath);
}

void PreviewWidget::onShowMoreMenu()
{
    postPaneUsageEvent(QStringLiteral("more"));
    if (!moreButton)
        return;
    // Built anew for each click. The style is the one the pane owns, shared with the tree's
    // context menu.
    KLiteMenu *menu = newPaneMenu(moreButton, QStringLiteral("arcpane_more_menu"), menuStyle);
    addIconMenuAction(menu, QStringLiteral("help"), tr("Problem feedback"), this,
                      &PreviewWidget::onProblemFeedback);
    addIconMenuAction(menu, QStringLiteral("close_preview"), tr("Close preview pane"), this,
                      &PreviewWidget::onClosePreview);
    addIconMenuAction(menu, QStringLiteral("disable_preview"), tr("Disable arcpane"), this,
                      &PreviewWidget::onDisableArcpane);
    // bottomLeft is the last pixel row inside the button: at 100 % scaling a height of 32 gives y
    // = 31 + 4 = 35.
    const QPoint below = moreButton->rect().bottomLeft() + QPoint(0, KLiteStyle::dpiScaledInt(4.0));
    // Kept last: the menu runs an event loop in which the pane may be destroyed, so no member may
    // be used after it.
    execPaneMenu(menu, moreButton->mapToGlobal(below), this);
}

void PreviewWidget::onTriggeredOpen()
{
    // The menu enables its rows by the index under the pointer, but this acts on the selection.
    // The two agree as long as the press that opens the menu also selects the row.
    const KArchiveTreeNode *node = selectedEntry();
    if (!node)
        return;
    if (node->isDir) {
        postPaneUsageEvent(QStringLiteral("folder_open_by_menu"));
        // A folder is opened in place, without the tool. A non-null entry implies exactly one
        // selected index, so selectedIndex is valid here.
        treeView->setExpanded(selectedIndex(), true);
        return;
    }
    postPaneUsageEvent(QStringLiteral("file_open_by_menu"));
    launchArchiveTool(QStringLiteral("preview_open_file"), node->path);
}

void PreviewWidget::onTriggeredExtractSelected()
{
    postPaneUsageEvent(QStringLiteral("unzip_select_by_menu"));
    if (const KArchiveTreeNode *node = selectedEntry())
        launchArchiveTool(QStringLiteral("preview_extract_select"), node->path);
}

void PreviewWidget::onTriggeredExtractAll()
{
    postPaneUsageEvent(QStringLiteral("unzip_all_by_menu"));
    launchArchiveTool(QStringLiteral("preview_extract_all"), QString());
}

void PreviewWidget::onInvokeComponentAiFunc(const QString &funcKey, const QString &funcName)
{
    // The event carries the function's display name, while the launcher below gets its key.
    postPaneUsageEvent(funcName);
    if (const KArchiveTreeNode *node = selectedEntry())
        startCompactLauncher(aiFuncArguments(filePath, node->path, funcKey));
}
