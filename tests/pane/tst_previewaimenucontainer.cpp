#include "panetestsupport.h"

#include "klitebutton.h"
#include "klitemenu.h"
#include "klitestyle.h"
#include "kseparatorline.h"
#include "previewaimenucontainer.h"

#include <QCursor>
#include <QScreen>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest>

Q_DECLARE_METATYPE(AiFuncList)

namespace {

AiFunc func(const QString &name, const QString &key)
{
    return {{QStringLiteral("funcName"), name}, {QStringLiteral("funcKey"), key}};
}

const AiFuncList threeFuncs{func(QStringLiteral("Translate"), QStringLiteral("translate")),
                            func(QStringLiteral("Summarize"), QStringLiteral("summary")),
                            func(QStringLiteral("Ask about it"), QStringLiteral("ask"))};

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// A context menu with an "Open" row and the container as its last row, as the tree builds it.
struct ContextMenu
{
    QScopedPointer<KLiteMenu> menu{new KLiteMenu(nullptr, KLiteMenu::DropShadow)};
    PreviewAiMenuContainer *container = nullptr;
    QAction *open = nullptr;

    explicit ContextMenu(const AiFuncList &funcs)
    {
        open = menu->addAction(QStringLiteral("Open"));
        container = new PreviewAiMenuContainer(menu.data());
        container->setObjectName(QStringLiteral("arcpane_aimenu_container"));
        container->setAiFuncs(funcs);
        auto *row = new QWidgetAction(menu.data());
        row->setDefaultWidget(container);
        menu->addAction(row);
    }

    // Pops the menu up with its top-right corner at x, y when alignRight, else top-left.
    bool popup(int x, int y, bool alignRight = false)
    {
        QCursor::setPos(5, 5);
        menu->popup(QPoint(alignRight ? x - menu->sizeHint().width() + 1 : x, y));
        return QTest::qWaitForWindowExposed(menu.data());
    }

    KLiteMenu *secondary() const
    {
        return container->findChild<KLiteMenu *>(QStringLiteral("arcpane_secondary_aimenu"));
    }
    KLiteButton *button(const char *name) const
    {
        return container->findChild<KLiteButton *>(QLatin1String(name));
    }

    // Moves the pointer over the arrow button and waits for the secondary menu.
    bool hoverArrow() const
    {
        QCursor::setPos(globalRect(button("arcpane_aimenuesplit_btn")).center());
        return QTest::qWaitFor([this] { return secondary()->isVisible(); })
            && QTest::qWaitForWindowExposed(secondary());
    }
};

} // namespace

class TestPreviewAiMenuContainer : public QObject
{
    Q_OBJECT
private slots:
    void oneFunction();
    void threeFunctions();
    void nothingWithoutFunctions();
    void hoverOpensAndPollCloses();
    void placement_data();
    void placement();
    void pick_data();
    void pick();
    void sameKeyTwice();
    void enterClearsActiveRow();
};

void TestPreviewAiMenuContainer::oneFunction()
{
    ContextMenu context({func(QStringLiteral("Polish"), QStringLiteral("polish"))});
    KLiteButton *main = context.button("arcpane_mainai_btn");
    QVERIFY(main);
    QCOMPARE(main->text(), QStringLiteral("Polish"));
    QCOMPARE(main->themeClass(), QStringLiteral("KPreviewAiMainBtn"));
    QCOMPARE(main->height(), KLiteStyle::dpiScaledInt(32.0));
    QVERIFY(main->icon().isNull());
    QCOMPARE(context.container->findChildren<KLiteButton *>().size(), 1);
    QVERIFY(!context.container->findChild<KSeparatorLine *>());
    QVERIFY(!context.container->findChild<KLiteMenu *>());

    QVERIFY(context.popup(200, 200));
    QCursor::setPos(globalRect(main).center());
    QTRY_VERIFY(main->underMouse());
    QCOMPARE(QApplication::activePopupWidget(), context.menu.data());
    panetest::saveScreenshot(context.menu.data(), QStringLiteral("ai_container_one"));
}

void TestPreviewAiMenuContainer::threeFunctions()
{
    ContextMenu context(threeFuncs);
    KLiteButton *main = context.button("arcpane_mainai_btn");
    KLiteButton *arrow = context.button("arcpane_aimenuesplit_btn");
    auto *separator = context.container->findChild<KSeparatorLine *>();
    KLiteMenu *secondary = context.secondary();
    QVERIFY(main && arrow && separator && secondary);
    QCOMPARE(main->text(), QStringLiteral("Translate"));
    QVERIFY(arrow->text().isEmpty());
    QVERIFY(!arrow->icon().isNull());
    QCOMPARE(arrow->size(), KLiteStyle::dpiScaledSize(24, 24));
    QCOMPARE(arrow->themeClass(), QString());
    QCOMPARE(secondary->themeClass(), QStringLiteral("KPreviewAiBtnMenu"));

    QStringList rows;
    QStringList names;
    for (const QAction *action : secondary->actions()) {
        rows << action->text();
        names << action->objectName();
        QVERIFY(action->icon().isNull());
    }
    QCOMPARE(rows,
             (QStringList{QStringLiteral("Translate"), QStringLiteral("Summarize"),
                          QStringLiteral("Ask about it")}));
    QCOMPARE(names,
             (QStringList{QStringLiteral("tovizip_translate_action"),
                          QStringLiteral("tovizip_summary_action"),
                          QStringLiteral("tovizip_ask_action")}));

    QVERIFY(context.popup(200, 200));
    QVERIFY(main->x() < separator->x() && separator->x() < arrow->x());
    QCOMPARE(separator->height(), KLiteStyle::dpiScaledInt(20.0));
    // A click on the arrow does nothing of its own.
    QSignalSpy picks(context.container, &PreviewAiMenuContainer::invokeComponentAiFunc);
    QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(picks.count(), 0);
    QVERIFY(context.menu->isVisible());
}

void TestPreviewAiMenuContainer::nothingWithoutFunctions()
{
    ContextMenu context({});
    QVERIFY(context.container->children().isEmpty());
    QVERIFY(!context.container->layout());
    // Only the first call builds the row.
    context.container->setAiFuncs(threeFuncs);
    context.container->setAiFuncs({func(QStringLiteral("Other"), QStringLiteral("other"))});
    QCOMPARE(context.button("arcpane_mainai_btn")->text(), QStringLiteral("Translate"));
    QCOMPARE(context.container->findChildren<KLiteButton *>().size(), 2);
}

void TestPreviewAiMenuContainer::hoverOpensAndPollCloses()
{
    ContextMenu context(threeFuncs);
    QVERIFY(context.popup(200, 200));
    KLiteButton *arrow = context.button("arcpane_aimenuesplit_btn");
    KLiteMenu *secondary = context.secondary();
    QVERIFY(!secondary->isVisible());

    QVERIFY(context.hoverArrow());
    QCOMPARE(arrow->themeClass(), QStringLiteral("KPreviewAiAreaSplitBtn_Hover"));
    QCOMPARE(secondary->pos(),
             context.container->mapToGlobal(QPoint(context.container->width(), 0)));
    panetest::saveScreenshot({context.menu.data(), secondary},
                             QStringLiteral("ai_container_secondary_open"));

    // Into the open menu: it stays over several polls.
    QCursor::setPos(globalRect(secondary).center());
    QTest::qWait(800);
    QVERIFY(secondary->isVisible());
    QVERIFY(context.menu->isVisible());

    // Outside both: the next poll closes it, and the arrow looks normal again.
    QCursor::setPos(globalRect(context.menu.data()).bottomLeft() + QPoint(0, 100));
    QTRY_VERIFY_WITH_TIMEOUT(!secondary->isVisible(), 1000);
    QCOMPARE(arrow->themeClass(), QStringLiteral("KPreviewAiAreaSplitBtn_Normal"));
    QVERIFY(context.menu->isVisible());
}

void TestPreviewAiMenuContainer::placement_data()
{
    QTest::addColumn<bool>("atRightEdge");
    QTest::newRow("room on the right") << false;
    QTest::newRow("at the screen's right edge") << true;
}

void TestPreviewAiMenuContainer::placement()
{
    QFETCH(bool, atRightEdge);
    ContextMenu context(threeFuncs);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(atRightEdge ? context.popup(screen.right(), 300, true) : context.popup(300, 300));
    QVERIFY(context.hoverArrow());
    const int width = context.secondary()->width();
    const QPoint right = context.container->mapToGlobal(QPoint(context.container->width(), 0));
    QCOMPARE(right.x() + width > screen.right(), atRightEdge);
    QCOMPARE(context.secondary()->pos(),
             atRightEdge ? context.container->mapToGlobal(QPoint(-width, 0)) : right);
    if (atRightEdge)
        panetest::saveScreenshot({context.menu.data(), context.secondary()},
                                 QStringLiteral("ai_container_right_edge"));
}

void TestPreviewAiMenuContainer::pick_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("main button") << QString() << QStringLiteral("translate")
                                 << QStringLiteral("Translate");
    QTest::newRow("first row") << QStringLiteral("tovizip_translate_action")
                               << QStringLiteral("translate") << QStringLiteral("Translate");
    QTest::newRow("third row") << QStringLiteral("tovizip_ask_action") << QStringLiteral("ask")
                               << QStringLiteral("Ask about it");
}

void TestPreviewAiMenuContainer::pick()
{
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, name);

    ContextMenu context(threeFuncs);
    QVERIFY(context.popup(200, 200));
    QList<bool> menuOpenAtPick;
    connect(context.container, &PreviewAiMenuContainer::invokeComponentAiFunc, this,
            [&] { menuOpenAtPick << context.menu->isVisible(); });
    QSignalSpy picks(context.container, &PreviewAiMenuContainer::invokeComponentAiFunc);

    if (row.isEmpty()) {
        QTest::mouseClick(context.button("arcpane_mainai_btn"), Qt::LeftButton);
    } else {
        QVERIFY(context.hoverArrow());
        KLiteMenu *secondary = context.secondary();
        QAction *action = secondary->findChild<QAction *>(row);
        QVERIFY(action);
        const QPoint at = secondary->actionGeometry(action).center();
        QCursor::setPos(secondary->mapToGlobal(at));
        QTest::mouseClick(secondary, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!secondary->isVisible());
    }
    QCOMPARE(picks.count(), 1);
    QCOMPARE(picks.first(), (QVariantList{key, name}));
    QCOMPARE(menuOpenAtPick, QList<bool>{false});
    QVERIFY(!context.menu->isVisible());
}

void TestPreviewAiMenuContainer::sameKeyTwice()
{
    ContextMenu context({func(QStringLiteral("One"), QStringLiteral("same")),
                         func(QStringLiteral("Two"), QStringLiteral("same")),
                         func(QString(), QString())});
    const QList<QAction *> rows = context.secondary()->actions();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0]->objectName(), QStringLiteral("tovizip_same_action"));
    QCOMPARE(rows[1]->objectName(), QStringLiteral("tovizip_same_action"));
    QCOMPARE(rows[2]->objectName(), QStringLiteral("tovizip__action"));
    QVERIFY(rows[2]->text().isEmpty());

    // Each row still reports its own pair; the empty entry reports empty texts.
    QSignalSpy picks(context.container, &PreviewAiMenuContainer::invokeComponentAiFunc);
    rows[1]->trigger();
    rows[2]->trigger();
    QCOMPARE(picks.size(), 2);
    QCOMPARE(picks[0], (QVariantList{QStringLiteral("same"), QStringLiteral("Two")}));
    QCOMPARE(picks[1], (QVariantList{QString(), QString()}));
}

void TestPreviewAiMenuContainer::enterClearsActiveRow()
{
    ContextMenu context(threeFuncs);
    QVERIFY(context.popup(200, 200));
    panetest::glidePointerTo(globalRect(context.menu.data()).topLeft()
                             + context.menu->actionGeometry(context.open).center());
    QTRY_COMPARE(context.menu->activeAction(), context.open);
    QCursor::setPos(globalRect(context.button("arcpane_mainai_btn")).center());
    QTRY_VERIFY(context.button("arcpane_mainai_btn")->underMouse());
    QVERIFY(context.menu->activeAction() != context.open);
}

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(icons_svg);
    return panetest::runWithSkinnedPane<TestPreviewAiMenuContainer>(argc, argv);
}

#include "tst_previewaimenucontainer.moc"
