/*
 * Joins a Qt widget to a native event filter so that one object can show an archive and follow its
 * host window's size. The constructor sets up the listing and the page stack; the widgets of the
 * tree page come only after a successful listing. Many pointers are therefore null for part of the
 * pane's life, and methods that can run early test them first. Slots act on the current selection,
 * which they look up through the tree view and the model each time.
 */
#pragma once

#include "wintypes.h"

#include <QAbstractNativeEventFilter>
#include <QModelIndex>
#include <QString>
#include <QWidget>

// Declared by name only, which is enough for pointers and keeps the widget headers out of every
// includer.
class KArchiveListing;
struct KArchiveTreeNode;
class KLiteButton;
class KLiteLabel;
class KLiteMenu;
class KLiteSplittingButton;
class KLiteStyle;
class KLiteToolTip;
class KLiteWidget;
class KPreviewTreeView;
class KUserStatusWidget;
class QHBoxLayout;
class QItemSelection;
class QStackedLayout;
class QStandardItemModel;

// The pane that shows one archive inside a file-manager window: a loading page while the
// archive is listed on a pool thread, then the tree page, the encrypted page or the error page.
class PreviewWidget : public QWidget, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // The base widget gets no Qt parent, so no parent deletes the pane; whoever creates it has to
    // see to that.
    PreviewWidget(const QString &filePath, HWND parentWindow);
    ~PreviewWidget() override;

    // Handles the tool tips of the function buttons, which initFunctionButton puts under this
    // filter.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private slots:
    void onItemExpanded(const QModelIndex &index);
    void onItemCollapsed(const QModelIndex &index);
    void onItemDoubleClicked(const QModelIndex &index);
    void onExtractAllClicked();
    void onExtractSelectClicked();
    void onExtractEncryptClicked();
    void onProblemFeedback();
    void onClosePreview();
    void onDisableArcpane();
    void onShowMoreMenu();
    void onUploadFileToCloud();
    void onShareFile();
    // pos is relative to the tree's viewport, not to the pane.
    void onRequestContextMenu(const QPoint &pos);
    void onTriggeredOpen();
    void onTriggeredExtractSelected();
    void onTriggeredExtractAll();
    void onInvokeComponentAiFunc(const QString &funcKey, const QString &funcName);

private:
    void startLoadArchive();
    // Like onTreeSelectionChanged, connected through a member pointer, which does not need the
    // slots section.
    void onArchiveLoaded(int result);
    void initLoadingPage();
    void initEncryptPage();
    void initErrorPage();

    void initTreePage();
    void initToolbar();
    void initFunctionButton(KLiteButton *button, KLiteToolTip *toolTip);
    void applyButtonCompactMode(bool compact, KLiteButton *button, const QString &text);
    // This and the next one compare the pane's width with what full labels need, and return early
    // while their widgets are missing.
    void updateExtractButtonsLayout();
    void updateCloudButtonsLayout();

    void initTreeRootItem();
    QModelIndex selectedIndex() const;
    // The node belongs to the listing's tree: use it at once and do not keep it beyond the
    // listing.
    const KArchiveTreeNode *nodeFromIndex(const QModelIndex &index) const;
    // The node of the one selected row when it has a path; null otherwise.
    const KArchiveTreeNode *selectedEntry() const;
    void onTreeSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

    void launchArchiveTool(const QString &action, const QString &selectPath);

    void initAiSplitButton();
    void addAiSplitFunc(const QString &iconName, const QString &funcName, const QString &url);
    void onAiSplitFuncTriggered(const QString &url, const QString &funcName);
    void placeAiSplitMenu();

    QString filePath;
    // The host's window, kept to close its preview pane from the menu.
    HWND parentWindow = 0;
    KArchiveListing *listing = nullptr;
    QStackedLayout *pages = nullptr;
    QWidget *loadingPage = nullptr;
    QWidget *treePage = nullptr;
    QWidget *encryptPage = nullptr;
    QWidget *errorPage = nullptr;
    // Stays null when no AI button is made; the tab bar then leaves out its separator too.
    KLiteSplittingButton *aiSplitButton = nullptr;
    KLiteMenu *aiSplitMenu = nullptr;
    KLiteButton *extractSelectButton = nullptr;
    KLiteButton *extractAllButton = nullptr;
    KLiteToolTip *extractSelectToolTip = nullptr;
    KLiteToolTip *extractAllToolTip = nullptr;
    KLiteWidget *tabBar = nullptr;
    QHBoxLayout *toolbarLayout = nullptr;
    KLiteButton *moreButton = nullptr;
    KLiteToolTip *moreToolTip = nullptr;
    KLiteButton *uploadButton = nullptr;
    KLiteButton *shareButton = nullptr;
    KLiteToolTip *uploadToolTip = nullptr;
    KLiteToolTip *shareToolTip = nullptr;
    // Null unless the showLogin switch is on.
    KUserStatusWidget *userStatusWidget = nullptr;
    KPreviewTreeView *treeView = nullptr;
    // Its items share names with the listing's tree, so it must be deleted before the listing.
    QStandardItemModel *model = nullptr;
    KLiteLabel *loadingLabel = nullptr;
    KLiteLabel *encryptTitleLabel = nullptr;
    KLiteLabel *encryptDetailLabel = nullptr;
    KLiteLabel *errorLabel = nullptr;
    // Owned by the pane and lent to each menu it builds.
    KLiteStyle *menuStyle = nullptr;
};
