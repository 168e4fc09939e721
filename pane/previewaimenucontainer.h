#pragma once

#include "aifuncconfig.h"

#include <QWidget>

class KLiteButton;
class KLiteMenu;

// The AI row of the tree's context menu: the first function as a button and, with more than
// one, an arrow whose hover opens a menu of them all. A pick closes the context menu and is
// reported once through invokeComponentAiFunc.
class PreviewAiMenuContainer : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewAiMenuContainer(QWidget *parent = nullptr);
    ~PreviewAiMenuContainer() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Builds the row from maps of "funcName" and "funcKey"; only the first call builds.
    void setAiFuncs(const AiFuncList &funcs);

signals:
    void invokeComponentAiFunc(const QString &funcKey, const QString &funcName);

protected:
    void enterEvent(QEvent *event) override;

private:
    void onAiFuncTriggered(const QString &funcKey, const QString &funcName);
    void checkMenuHover();
    void openSecondaryMenu();
    void setSplitButtonLook(const QString &themeClass);

    KLiteButton *mainButton = nullptr;
    KLiteButton *splitButton = nullptr;
    KLiteMenu *secondaryMenu = nullptr;
};
