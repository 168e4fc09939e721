// The tree page: the tool bar with the account area, the tab bar, the tree and the banner, and
// the compact look of the function buttons as the pane's width changes.

#include "previewwidget.h"

#include "functionbutton.h"
#include "kdrawhelper.h"
#include "klitebutton.h"
#include "klitesplittingbutton.h"
#include "klitestyle.h"
#include "klitetooltip.h"
#include "klitewidget.h"
#include "kpreviewbottombanner.h"
#include "kpreviewtreeview.h"
#include "kseparatorline.h"
#include "kuserstatuswidget.h"
#include "vrx/tolm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

// Builds the page from top to bottom, puts it into the stack and sets the compact state for the
// current width. The tree is still empty at the end: the caller adds the root item.
void PreviewWidget::initTreePage()
{
    treePage = new QWidget(this);
    treePage->setContentsMargins(0, 0, 0, 0);
    auto *pageLayout = new QVBoxLayout(treePage);
    pageLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(4, 0, 4, 0));
    pageLayout->setSpacing(0);

    // Also creates the More button, which the extract pass at the end of this method switches
    // along with its own two.
    initToolbar();
    if (toolbarLayout)
        pageLayout->addLayout(toolbarLayout);

    // Has no parent yet; it becomes a child of the page when its row is added to the page's layout
    // below.
    tabBar = new KLiteWidget(nullptr, {});
    tabBar->applyThemeClass(QStringLiteral("KPreviewTabbar"), false);
    tabBar->setMinimumHeight(KLiteStyle::dpiScaledInt(42.0));
    auto *tabLayout = new QHBoxLayout(tabBar);
    tabLayout->setSpacing(KLiteStyle::dpiScaledInt(4.0));
    tabLayout->setContentsMargins(0, 0, 0, 0);

    // Called before the tab bar is filled, because the code below tests aiSplitButton to decide on
    // the button and its separator.
    initAiSplitButton();

    extractSelectButton
        = new KLiteButton(tr("Extract selected"), treePage, KLiteButton::CustomSize);
    extractSelectButton->setObjectName(QStringLiteral("arcpane_extract_select_btn"));
    extractSelectToolTip = new KLiteToolTip(extractSelectButton);
    initFunctionButton(extractSelectButton, extractSelectToolTip);
    extractSelectButton->setIcon(
        KDrawHelper::loadIcon(QStringLiteral(":/icons_svg/extract_selected.svg")));
    // Nothing is selected at first; onTreeSelectionChanged enables the button.
    extractSelectButton->setEnabled(false);
    connect(extractSelectButton, &KLiteButton::clicked, this,
            &PreviewWidget::onExtractSelectClicked);

    extractAllButton = new KLiteButton(tr("Extract all"), treePage, KLiteButton::CustomSize);
    extractAllButton->setObjectName(QStringLiteral("arcpane_extract_all_btn"));
    extractAllToolTip = new KLiteToolTip(extractAllButton);
    initFunctionButton(extractAllButton, extractAllToolTip);
    extractAllButton->setIcon(KDrawHelper::loadIcon(QStringLiteral(":/icons_svg/extract_all.svg")));
    connect(extractAllButton, &KLiteButton::clicked, this, &PreviewWidget::onExtractAllClicked);

    tabLayout->setAlignment(Qt::AlignHCenter);
    if (aiSplitButton) {
        tabLayout->addWidget(aiSplitButton);
        auto *separator = new KSeparatorLine(tabBar, Qt::Vertical);
        separator->setFixedSize(KLiteStyle::dpiScaledSize(1, 16));
        tabLayout->addWidget(separator);
    }
    tabLayout->addWidget(extractSelectButton);
    tabLayout->addWidget(extractAllButton);

    // A child of the pane and not of the page, so that deleting the page leaves the model for the
    // destructor to delete afterwards.
    model = new QStandardItemModel(this);
    treeView = new KPreviewTreeView(this);
    treeView->setModel(model);

    // setModel gives the view a new selection model, so this connection has to follow it; one made
    // earlier would listen to the wrong object.
    if (QItemSelectionModel *selection = treeView->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &PreviewWidget::onTreeSelectionChanged);
    // Has to be in place before the root item is expanded, as its entries are created by this
    // slot.
    connect(treeView, &KPreviewTreeView::expanded, this, &PreviewWidget::onItemExpanded);
    connect(treeView, &KPreviewTreeView::collapsed, this, &PreviewWidget::onItemCollapsed);
    connect(treeView, &KPreviewTreeView::doubleClicked, this, &PreviewWidget::onItemDoubleClicked);
    connect(treeView, &KPreviewTreeView::customContextMenuRequested, this,
            &PreviewWidget::onRequestContextMenu);

    auto *tabRow = new QHBoxLayout;
    // Adds to the page's margin of 4: at 100 % scaling the bar and the tree start 10 pixels from
    // the pane's edge.
    tabRow->setContentsMargins(KLiteStyle::dpiScaledMargins(6, 0, 6, 0));
    tabRow->addWidget(tabBar);
    auto *treeRow = new QHBoxLayout;
    treeRow->setContentsMargins(KLiteStyle::dpiScaledMargins(6, 0, 6, 0));
    treeRow->addWidget(treeView);

    pageLayout->addLayout(tabRow);
    pageLayout->addSpacing(KLiteStyle::dpiScaledInt(6.0));
    pageLayout->addLayout(treeRow);

    if (vrx::tolm::boolValue(QStringLiteral("ArcPaneMode"), QStringLiteral("showCorvelBanner"),
                             nullptr)) {
        auto *bottomRow = new QHBoxLayout;
        bottomRow->setContentsMargins(0, 0, 0, 0);
        bottomRow->setSpacing(0);
        bottomRow->addStretch();
        // With factor 1 against 0 for the stretches, spare width goes to the banner first.
        bottomRow->addWidget(new KPreviewBottomBanner(this), 1);
        bottomRow->addStretch();
        pageLayout->addLayout(bottomRow);
    }

    // Makes the page a child of the stack's widget, but does not bring it to the front; the caller
    // does that.
    pages->addWidget(treePage);
    // The order counts: both calls set the More button, and the cloud pass, when there is an
    // account area, has the last word.
    updateExtractButtonsLayout();
    updateCloudButtonsLayout();
}

void PreviewWidget::initToolbar()
{
    toolbarLayout = new QHBoxLayout;
    toolbarLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(6, 6, 6, 6));
    toolbarLayout->setSpacing(KLiteStyle::dpiScaledInt(4.0));

    // The new tool tip is written through the last argument into its member, by which eventFilter
    // later pairs each button with its tip.
    const auto newButton
        = [this](const char *icon, const QString &text, const char *name, KLiteToolTip **toolTip) {
              auto *button = new KLiteButton(KDrawHelper::loadIcon(QLatin1String(icon)), text, this,
                                             KLiteButton::CustomSize);
              button->setObjectName(QLatin1String(name));
              *toolTip = new KLiteToolTip(button);
              initFunctionButton(button, *toolTip);
              return button;
          };
    moreButton = newButton(":/icons_svg/more.svg", tr("More"), "arcpane_more_btn", &moreToolTip);
    connect(moreButton, &KLiteButton::clicked, this, &PreviewWidget::onShowMoreMenu);
    uploadButton = newButton(":/icons_svg/upload.svg", tr("Upload to Cloud"), "arcpane_upload_btn",
                             &uploadToolTip);
    connect(uploadButton, &KLiteButton::clicked, this, &PreviewWidget::onUploadFileToCloud);
    shareButton
        = newButton(":/icons_svg/share.svg", tr("Share"), "arcpane_share_btn", &shareToolTip);
    connect(shareButton, &KLiteButton::clicked, this, &PreviewWidget::onShareFile);

    toolbarLayout->addWidget(moreButton);
    // Keeps More at the left edge and pushes the cloud buttons and the account area to the right.
    toolbarLayout->addStretch();
    toolbarLayout->addWidget(uploadButton);
    toolbarLayout->addWidget(shareButton);

    if (vrx::tolm::boolValue(QStringLiteral("ArcPaneMode"), QStringLiteral("showLogin"), nullptr)) {
        userStatusWidget = new KUserStatusWidget(this);
        // The width of the account area is part of the cloud threshold, so a change there can turn
        // the buttons compact without any resize.
        connect(userStatusWidget, &KUserStatusWidget::updateUserStatusWidth, this,
                &PreviewWidget::updateCloudButtonsLayout);
        toolbarLayout->addWidget(userStatusWidget);
    }
}

void PreviewWidget::initFunctionButton(KLiteButton *button, KLiteToolTip *toolTip)
{
    if (!button)
        return;
    // From here on the button's events pass through the pane's eventFilter first.
    button->installEventFilter(this);
    applyFunctionButtonLook(button, toolTip);
}

void PreviewWidget::applyButtonCompactMode(bool compact, KLiteButton *button, const QString &text)
{
    setButtonCompact(compact, button, text);
}

void PreviewWidget::updateExtractButtonsLayout()
{
    // Holds until initTreePage has made these widgets, so a resize message may come at any time.
    if (!tabBar || !extractSelectButton || !extractAllButton)
        return;
    // The statics are set at the first call that gets this far, at the end of initTreePage, while
    // the extract buttons still have their full labels. Measured later, a compact button would
    // give a smaller width and so a lower threshold. The values then serve all panes of the
    // process.
    static const int four = KLiteStyle::dpiScaledInt(4.0);
    static const int fortyEight = int(KLiteStyle::dpiScaled(12.0) * 4.0);
    static const int one = KLiteStyle::dpiScaledInt(1.0);
    static const int selectWidth = extractSelectButton->sizeHint().width();
    static const int allWidth = extractAllButton->sizeHint().width();
    // The separator's one pixel and the layout's spacing on either side of it count only when
    // there is an AI button.
    static const int aiWidth
        = aiSplitButton ? aiSplitButton->sizeHint().width() + one + 2 * four : 0;
    // At 100 % scaling, without an AI button and with label widths of 110 and 90, this is 0 + 90 +
    // 110 + 48 + 4 = 252. A pane 251 wide is compact, one 252 wide is not.
    static const int extractThreshold = aiWidth + allWidth + selectWidth + fortyEight + four;

    const bool compact = width() < extractThreshold;
    applyButtonCompactMode(compact, extractSelectButton, tr("Extract selected"));
    applyButtonCompactMode(compact, extractAllButton, tr("Extract all"));
    // The More button follows the extract buttons here, even though it sits in the tool bar and
    // its width is not in the sum.
    applyButtonCompactMode(compact, moreButton, tr("More"));
}

void PreviewWidget::updateCloudButtonsLayout()
{
    // Without an account area the More button keeps the state the extract pass gave it.
    if (!moreButton || !uploadButton || !shareButton || !userStatusWidget)
        return;
    static const int moreWidth = moreButton->sizeHint().width();
    static const int uploadWidth = uploadButton->sizeHint().width();
    static const int shareWidth = shareButton->sizeHint().width();

    // Worked out at each call, since the account area can change its width; only the button widths
    // are kept. The 10 per side matches the page's margin of 4 plus the tool bar's 6. With widths
    // of 60, 110 and 60 and an account area of 80, 100 % scaling gives 230 + 16 + 20 + 80 = 346.
    const int threshold = shareWidth + uploadWidth + moreWidth
        + int(KLiteStyle::dpiScaled(4.0) * 4.0) + int(KLiteStyle::dpiScaled(10.0) * 2)
        + userStatusWidget->sizeHint().width();
    const bool compact = width() < threshold;
    applyButtonCompactMode(compact, moreButton, tr("More"));
    applyButtonCompactMode(compact, uploadButton, tr("Upload to Cloud"));
    applyButtonCompactMode(compact, shareButton, tr("Share"));
}

bool PreviewWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Watched objects that are not buttons of this type get the default handling.
    auto *button = qobject_cast<KLiteButton *>(watched);
    if (!button)
        return QObject::eventFilter(watched, event);
    // The tip is found by comparing pointers with the members, so a new function button needs a
    // branch of its own here.
    KLiteToolTip *toolTip = nullptr;
    if (button == extractSelectButton)
        toolTip = extractSelectToolTip;
    else if (button == extractAllButton)
        toolTip = extractAllToolTip;
    else if (button == moreButton)
        toolTip = moreToolTip;
    else if (button == uploadButton)
        toolTip = uploadToolTip;
    else if (button == shareButton)
        toolTip = shareToolTip;
    // True means the event is used up and does not reach the button.
    if (handleCompactToolTip(button, toolTip, event))
        return true;
    // The base version returns false, which lets the button handle the event as usual.
    return QObject::eventFilter(watched, event);
}
