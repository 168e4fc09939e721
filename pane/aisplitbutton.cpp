// The tab bar's AI button: one configured function as a function button, several as a split
// button whose menu lists them all; a pick opens the function's page in the page browser.
#include "previewwidget.h"

#include "aifuncconfig.h"
#include "kdrawhelper.h"
#include "klitemenu.h"
#include "klitesplittingbutton.h"
#include "klitestyle.h"
#include "pagebrowser.h"
#include "usageevent.h"
#include "vrx/tolm.h"

#include <QAction>
#include <QPointer>

void PreviewWidget::initAiSplitButton()
{
    if (!vrx::tolm::boolValue(QStringLiteral("PreviewMode"), QStringLiteral("IsUseAIPPTtab"),
                              nullptr))
        return;
    for (const AiFunc &func : getAiSplitFuncList())
        addAiSplitFunc(func.value(QStringLiteral("iconName")),
                       func.value(QStringLiteral("funcName")), func.value(QStringLiteral("url")));
}

void PreviewWidget::addAiSplitFunc(const QString &iconName, const QString &funcName,
                                   const QString &url)
{
    if (iconName.isEmpty() || funcName.isEmpty() || url.isEmpty())
        return;
    if (!aiSplitButton) {
        aiSplitButton = new KLiteSplittingButton(KDrawHelper::loadIcon(iconName), funcName, this,
                                                 KLiteButton::CustomSize);
        aiSplitButton->setObjectName(QStringLiteral("arcpane_aisplit_btn"));
        aiSplitButton->applyThemeClass(QStringLiteral("KPreviewFunctionButton"), false);
        aiSplitButton->setFixedHeight(KLiteStyle::dpiScaledInt(24.0));
        aiSplitButton->setMinimumWidth(KLiteStyle::dpiScaledInt(24.0));
        aiSplitButton->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
        aiSplitButton->setContentsMargins(KLiteStyle::dpiScaledMargins(5, 5, 5, 5));
        connect(aiSplitButton, &KLiteSplittingButton::clicked, this,
                [this, url, funcName] { onAiSplitFuncTriggered(url, funcName); });
        return;
    }
    if (!aiSplitMenu) {
        aiSplitButton->applyThemeClass(QStringLiteral("KPreviewSplittingBtn"), false);
        aiSplitButton->setArrowType(Qt::DownArrow);
        aiSplitButton->setFocusPolicy(Qt::NoFocus);
        aiSplitButton->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 0, 0, 0));
        aiSplitButton->setArrowSpacing(KLiteStyle::dpiScaledInt(8.0));

        aiSplitMenu = new KLiteMenu(aiSplitButton, KLiteMenu::DropShadow);
        aiSplitMenu->setObjectName(QStringLiteral("arcpane_aisplit_menu"));
        if (menuStyle)
            aiSplitMenu->setStyle(menuStyle);
        aiSplitMenu->applyThemeClass(QStringLiteral("KPreviewMoreMenu"), false);
        aiSplitMenu->setContentsMargins(KLiteStyle::dpiScaledMargins(3, 4, 3, 4));
        aiSplitButton->setMenu(aiSplitMenu);
        const QPointer<PreviewWidget> guard(this);
        connect(
            aiSplitMenu, &KLiteMenu::aboutToShow, this,
            [guard] {
                if (guard)
                    guard->placeAiSplitMenu();
            },
            Qt::QueuedConnection);

        auto *first = new QAction(aiSplitButton->icon(), aiSplitButton->text(), aiSplitMenu);
        first->setObjectName(QStringLiteral("arcpane_split_btn_action"));
        connect(first, &QAction::triggered, aiSplitButton, &KLiteSplittingButton::clicked);
        aiSplitMenu->addAction(first);
    }
    auto *row = new QAction(KDrawHelper::loadIcon(iconName), funcName, aiSplitMenu);
    row->setObjectName(QStringLiteral("arcpane_") + iconName + QStringLiteral("_action"));
    connect(row, &QAction::triggered, this,
            [this, url, funcName] { onAiSplitFuncTriggered(url, funcName); });
    aiSplitMenu->addAction(row);
}

void PreviewWidget::onAiSplitFuncTriggered(const QString &url, const QString &funcName)
{
    postPaneUsageEvent(funcName);
    openInPageBrowser(url);
}

// Runs after the menu has been shown: 39 design pixels left of and 15 above the button's
// bottom-left corner.
void PreviewWidget::placeAiSplitMenu()
{
    if (!aiSplitMenu || !aiSplitButton)
        return;
    const QPoint corner = aiSplitButton->mapToGlobal(aiSplitButton->rect().bottomLeft());
    aiSplitMenu->move(int(corner.x() - KLiteStyle::dpiScaled(39.0)),
                      int(corner.y() - KLiteStyle::dpiScaled(15.0)));
}
