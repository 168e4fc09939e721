// Mouse events go through the windows, as the X server's would: a right press on the tree
// then opens the context menu from the pane's window.
#define QTEST_QPA_MOUSE_HANDLING
#include "panetestsupport.h"

#include "aifuncconfig.h"
#include "karchivetreenode.h"
#include "klitebutton.h"
#include "klitemenu.h"
#include "kpreviewtreeview.h"
#include "launchrecords.h"
#include "previewaimenucontainer.h"
#include "previewwidget.h"

#include <QCursor>
#include <QPointer>
#include <QScopedPointer>
#include <QWidgetAction>
#include <QtTest>
#include <memory>

using panetest::childNamed;
using panetest::usageActions;

namespace {

// The lists are keyed by function group, and their order matters: aiRow compares the secondary
// menu's rows with the pdfFunc names in this order, and aiPick expects the main button to run the
// first entry, pdf_summary.
const QString aiConfig = QStringLiteral(
    "[{\"pdfFunc\": [{\"funcName\": \"Summarize the PDF\", \"funcKey\": \"pdf_summary\"},"
    " {\"funcName\": \"Translate the PDF\", \"funcKey\": \"pdf_translate\"},"
    " {\"funcName\": \"Ask the PDF\", \"funcKey\": \"pdf_ask\"}],"
    " \"toviFunc\": [{\"funcName\": \"Polish the text\", \"funcKey\": \"polish\"}],"
    " \"ledraFunc\": [{\"funcName\": \"Explain the formulas\", \"funcKey\": \"formula\"},"
    " {\"funcName\": \"Make a chart\", \"funcKey\": \"chart\"}],"
    " \"slidraFunc\": [{\"funcName\": \"Outline the slides\", \"funcKey\": \"outline\"}]}]");
// Repeats the pdfFunc names of aiConfig in the same order; a change to one list needs the same
// change in the other, or the PDF rows of aiRow fail.
const QStringList pdfFuncs{QStringLiteral("Summarize the PDF"), QStringLiteral("Translate the PDF"),
                           QStringLiteral("Ask the PDF")};

// Finds the context menu among the top-level windows by object name and visibility. Null means
// that none is up, so the function serves both as the finder rightClick waits with and as the
// check that no menu is left. A visible widget of that name that is no KLiteMenu also gives null,
// through the failed cast.
KLiteMenu *shownContextMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("arcpane_treeview_menue") && widget->isVisible())
            return qobject_cast<KLiteMenu *>(widget);
    }
    return nullptr;
}

// The result is null when the menu was built without an AI row. aiRow and fixedRows take that as
// the sign that no AI functions are offered.
PreviewAiMenuContainer *aiContainer(KLiteMenu *menu)
{
    return menu->findChild<PreviewAiMenuContainer *>(QStringLiteral("arcpane_aimenu_container"));
}

// Maps the top left corner to the screen and keeps the widget's own size, so that the real pointer
// can be aimed at a widget with QCursor::setPos.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Right-presses the tree's viewport at pos and, inside the menu's own loop, runs inMenu with
// the context menu; closes the menu if it is still open. False when no menu came up.
bool rightClick(KPreviewTreeView *view, const QPoint &pos,
                const std::function<void(KLiteMenu *)> &inMenu)
{
    // Shared by value with the callback because the callback can outlive this call when no menu
    // comes up. It then reads false and returns before it touches shown and inMenu, which are
    // references into a stack frame that is gone.
    auto waiting = std::make_shared<bool>(true);
    bool shown = false;
    // Registered before the press: while the menu is open the press does not return, so anything
    // to be done with the menu has to be waiting already.
    panetest::whenShown(shownContextMenu, [waiting, &shown, &inMenu](QWidget *widget) {
        if (!*waiting)
            return;
        shown = true;
        inMenu(qobject_cast<KLiteMenu *>(widget));
        // Without this close, a callback that only looks at the menu would leave its loop running,
        // and the mousePress below would not come back.
        if (widget->isVisible())
            widget->close();
    });
    // Puts the real pointer outside the pane, which openTree moves to (40, 40), so that it does
    // not rest on one of the tree's rows.
    QCursor::setPos(5, 5);
    // Guarded because inMenu may destroy the pane and the viewport with it, as paneClosedWhileOpen
    // does. The pointer is then null and the release below is left out.
    const QPointer<QWidget> viewport = view->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, pos);
    *waiting = false;
    if (viewport)
        QTest::mouseRelease(viewport, Qt::RightButton, {}, pos);
    return shown;
}

// Clicks the menu's row named name.
void clickRow(KLiteMenu *menu, const QString &name)
{
    // Rows are found by object name, not by text, so this works in each language. A failed check
    // returns from this helper alone: the calling test runs on, with the failure recorded.
    QAction *row = menu->findChild<QAction *>(name);
    QVERIFY2(row, qPrintable(name));
    // An action is no widget and can't be clicked itself. Its geometry is in the menu's
    // coordinates, so the click goes to the menu at the middle of that rectangle.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(row).center());
}

// Builds the argument list expected of a tool start, in the exact order compareStart compares. An
// empty select still leaves the argument "/select_path=" in place, which is what extracting all
// expects; aiPick appends one more argument at the end.
QStringList toolLine(const QString &action, const QString &file, const QString &select)
{
    return {QStringLiteral("Run"),
            QStringLiteral("/InstanceId:ToviCloudSvr"),
            QStringLiteral("tovicloudsvrimp.dll"),
            QStringLiteral("/run_app_raw"),
            QStringLiteral("/app_id=tovizip"),
            QStringLiteral("/action=") + action,
            QStringLiteral("/file=") + file,
            QStringLiteral("/select_path=") + select};
}

} // namespace

// Each test opens a pane of its own, held by a local pointer, so the pane is gone when the test
// returns, also after a failed check. The archive and the recorded starts are shared by all tests,
// which is why starts are compared with a count taken beforehand.
class TestTreeContextMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fixedRows_data();
    void fixedRows();
    void aiRow_data();
    void aiRow();
    void aiPick_data();
    void aiPick();
    void rowPick_data();
    void rowPick();
    void opensUnderCursor();
    void noTreeNoMenu();
    void paneClosedWhileOpen();

private:
    // The holder owns the pane and the returned view is part of it, so the view must not be used
    // once the holder is reset. Null when the tree page does not come or the window is not exposed
    // in time.
    KPreviewTreeView *openTree(QScopedPointer<PreviewWidget> &holder);
    // The viewport point of the row named name below the root; the root for "", empty space
    // below the rows for "-".
    QPoint rowPoint(KPreviewTreeView *view, const QString &name) const;
    // Checks that exactly one start was recorded since the count before, with these arguments.
    void compareStart(int before, const QStringList &arguments);

    // Holds the archive and the damaged file of noTreeNoMenu; both are deleted with the test
    // object.
    QTemporaryDir dir;
    QString archivePath;
    panetest::RecordingSuite suite;
};

void TestTreeContextMenu::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(suite.isValid());
    archivePath = dir.filePath(QStringLiteral("context.zip"));
    // The names cover the ways a suffix can be read: upper case (Report.PDF), several dots
    // (a.tar.docx), a document suffix that is not the last one (notes.docx.zip), a folder with a
    // document suffix (x.pdf) and none at all (README). The flag marks folders.
    QVERIFY(panetest::writeZip(archivePath,
                               {{QStringLiteral("docs/"), true},
                                {QStringLiteral("docs/inner.txt"), false},
                                {QStringLiteral("Report.PDF"), false},
                                {QStringLiteral("a.tar.docx"), false},
                                {QStringLiteral("notes.docx.zip"), false},
                                {QStringLiteral("x.pdf/"), true},
                                {QStringLiteral("x.pdf/page.txt"), false},
                                {QStringLiteral("sheet.XLSX"), false},
                                {QStringLiteral("slides.pptx"), false},
                                {QStringLiteral("README"), false}}));
}

// Runs before each data row as well as each plain test. It puts back the setting and the switch,
// which aiRow changes, so that no row depends on the one before it.
void TestTreeContextMenu::init()
{
    storeAiFuncConfig(aiConfig);
    panetest::setAiSwitch(true);
}

KPreviewTreeView *TestTreeContextMenu::openTree(QScopedPointer<PreviewWidget> &holder)
{
    holder.reset(new PreviewWidget(archivePath, 0));
    if (!panetest::waitForTreePage(holder.data()))
        return nullptr;
    holder->move(40, 40);
    // The height has to leave room under the rows, since rowPoint takes a point near the
    // viewport's bottom as empty space. With the folders below the root collapsed there are nine
    // rows: the root and its eight entries.
    holder->resize(420, 640);
    holder->show();
    if (!QTest::qWaitForWindowExposed(holder.data()))
        return nullptr;
    return holder->findChild<KPreviewTreeView *>();
}

// The result is in viewport coordinates, as rightClick needs, since visualRect reports in them. An
// entry has a rectangle only while its parent is expanded, so this reaches the root and its direct
// children but not docs/inner.txt in a collapsed docs.
QPoint TestTreeContextMenu::rowPoint(KPreviewTreeView *view, const QString &name) const
{
    if (name == QLatin1String("-"))
        return QPoint(20, view->viewport()->height() - 5);
    const QModelIndex root = view->model()->index(0, 0);
    const QModelIndex index = name.isEmpty() ? root : childNamed(view->model(), root, name);
    return view->visualRect(index).center();
}

void TestTreeContextMenu::compareStart(int before, const QStringList &arguments)
{
    // An empty list stands for "nothing is started". There is no event to wait for in that case,
    // so the check gives a start 200 ms to turn up and then requires an unchanged count.
    if (arguments.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(suite.records().size(), before);
        return;
    }
    QVERIFY(suite.waitForRecords(before + 1));
    const QList<QJsonObject> records = suite.records();
    // waitForRecords ends once enough records are there; the exact count also catches a second
    // start. With 3 records before, there must be 4 now, and the last of them is the new one.
    QCOMPARE(records.size(), before + 1);
    QCOMPARE(recordProgram(records.last()), suite.program(QStringLiteral("tovilite.exe")));
    QCOMPARE(recordArguments(records.last()), arguments);
}

// Open is expected to be off for the root, which is already expanded, and on for a collapsed
// folder or a file. Empty space leaves nothing selected, so extracting everything is the one row
// still enabled there.
void TestTreeContextMenu::fixedRows_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("openEnabled");
    QTest::addColumn<bool>("selectedEnabled");
    QTest::addColumn<bool>("german");
    QTest::newRow("empty space") << QStringLiteral("-") << false << false << false;
    QTest::newRow("expanded folder") << QString() << false << true << false;
    QTest::newRow("collapsed folder") << QStringLiteral("docs") << true << true << false;
    QTest::newRow("file") << QStringLiteral("README") << true << true << false;
    QTest::newRow("file, German") << QStringLiteral("README") << true << true << true;
}

void TestTreeContextMenu::fixedRows()
{
    QFETCH(QString, target);
    QFETCH(bool, openEnabled);
    QFETCH(bool, selectedEnabled);
    QFETCH(bool, german);
    // Created before the pane so that the pane and its menu are built with the German texts, and
    // declared before the holder so that it is destroyed after the pane. For the other rows the
    // pointer is null, which the check below allows for.
    QScopedPointer<panetest::GermanTexts> language(german ? new panetest::GermanTexts : nullptr);
    QVERIFY(!german || language->isLoaded());
    QScopedPointer<PreviewWidget> holder;
    KPreviewTreeView *view = openTree(holder);
    QVERIFY(view);
    // Something selected before, so that the press on empty space has a selection to clear.
    view->setCurrentIndex(view->model()->index(0, 0));

    const int eventsBefore = usageActions().size();
    QStringList names;
    QStringList texts;
    QList<bool> enabled;
    // Starts as true so that the later check can pass only if the callback ran and found no
    // container.
    bool hasAiRow = true;
    QString menuTheme;
    // The callback just copies values out, and the comparisons follow afterwards: the actions
    // belong to the menu and must not be touched once it has closed, and a failed QCOMPARE in here
    // would end the lambda, not the test.
    QVERIFY(rightClick(view, rowPoint(view, target), [&](KLiteMenu *menu) {
        menuTheme = menu->themeClass();
        hasAiRow = aiContainer(menu) != nullptr;
        for (const QAction *action : menu->actions()) {
            names << action->objectName();
            texts << action->text();
            enabled << action->isEnabled();
        }
    }));
    QCOMPARE(names,
             (QStringList{QStringLiteral("arcpane_open_action"),
                          QStringLiteral("arcpane_extract_selected_action"),
                          QStringLiteral("arcpane_extract_all_action")}));
    const QStringList english{QStringLiteral("Open"), QStringLiteral("Extract selected"),
                              QStringLiteral("Extract all")};
    const QStringList inGerman{QStringLiteral("Öffnen"), QStringLiteral("Auswahl entpacken"),
                               QStringLiteral("Alle entpacken")};
    QCOMPARE(texts, german ? inGerman : english);
    QCOMPARE(enabled, (QList<bool>{openEnabled, selectedEnabled, true}));
    QCOMPARE(menuTheme, QStringLiteral("KPreviewMoreMenu"));
    QVERIFY(!hasAiRow);
    // The press may record other events first, such as a click on the file, so this counts the
    // menu's event in the part added since; the next check requires that it is the last one.
    QCOMPARE(usageActions().mid(eventsBefore).count(QStringLiteral("preview_contextmenu_show")), 1);
    QCOMPARE(usageActions().last(), QStringLiteral("preview_contextmenu_show"));
    // The right press selects the row under it, or clears the selection on empty space.
    QCOMPARE(view->selectionModel()->hasSelection(), target != QLatin1String("-"));
}

// The expected lists follow the last suffix, whatever its case: a.tar.docx gets the toviFunc list,
// while notes.docx.zip counts as zip and gets none. A folder is judged by its name in the same
// way. An empty expected list means that the menu has no AI row, whether through the suffix, the
// switch or an unusable setting.
void TestTreeContextMenu::aiRow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("funcs");
    QTest::newRow("Report.PDF") << QStringLiteral("Report.PDF") << true << aiConfig << pdfFuncs;
    QTest::newRow("a.tar.docx") << QStringLiteral("a.tar.docx") << true << aiConfig
                                << QStringList{QStringLiteral("Polish the text")};
    QTest::newRow("notes.docx.zip")
        << QStringLiteral("notes.docx.zip") << true << aiConfig << QStringList();
    QTest::newRow("folder x.pdf") << QStringLiteral("x.pdf") << true << aiConfig << pdfFuncs;
    QTest::newRow("sheet.XLSX") << QStringLiteral("sheet.XLSX") << true << aiConfig
                                << QStringList{QStringLiteral("Explain the formulas"),
                                               QStringLiteral("Make a chart")};
    QTest::newRow("slides.pptx") << QStringLiteral("slides.pptx") << true << aiConfig
                                 << QStringList{QStringLiteral("Outline the slides")};
    QTest::newRow("no suffix") << QStringLiteral("README") << true << aiConfig << QStringList();
    QTest::newRow("switch off") << QStringLiteral("Report.PDF") << false << aiConfig
                                << QStringList();
    QTest::newRow("empty function list") << QStringLiteral("Report.PDF") << true
                                         << QStringLiteral("[{\"pdfFunc\": []}]") << QStringList();
    QTest::newRow("setting not JSON")
        << QStringLiteral("Report.PDF") << true << QStringLiteral("[{") << QStringList();
}

void TestTreeContextMenu::aiRow()
{
    QFETCH(QString, entry);
    QFETCH(bool, switchOn);
    QFETCH(QString, setting);
    QFETCH(QStringList, funcs);
    QScopedPointer<PreviewWidget> holder;
    KPreviewTreeView *view = openTree(holder);
    QVERIFY(view);
    // Both are read each time the menu opens.
    panetest::setAiSwitch(switchOn);
    storeAiFuncConfig(setting);

    QStringList shown;
    QVERIFY(rightClick(view, rowPoint(view, entry), [&](KLiteMenu *menu) {
        PreviewAiMenuContainer *container = aiContainer(menu);
        // Leaves shown empty, which is what the rows without AI functions expect.
        if (!container)
            return;
        // The AI row comes after the three fixed rows and is a widget action, so its content is
        // the container and not a text.
        QCOMPARE(menu->actions().size(), 4);
        auto *row = qobject_cast<QWidgetAction *>(menu->actions().last());
        QVERIFY(row);
        QCOMPARE(row->defaultWidget(), container);
        auto *main = container->findChild<KLiteButton *>(QStringLiteral("arcpane_mainai_btn"));
        QVERIFY(main);
        // With a single function there is no secondary menu, and the main button's text is the
        // whole list. For sheet.XLSX the list first holds "Explain the formulas", is then cleared
        // and refilled from the secondary menu, which repeats the main function: two names, not
        // three.
        shown << main->text();
        auto *secondary
            = container->findChild<KLiteMenu *>(QStringLiteral("arcpane_secondary_aimenu"));
        if (!secondary)
            return;
        shown.clear();
        for (const QAction *action : secondary->actions())
            shown << action->text();
    }));
    QCOMPARE(shown, funcs);
}

// An empty row stands for the main button. Otherwise row is the object name of an action in the
// secondary menu, which contains the function's key: pdf_ask gives tovizip_pdf_ask_action. The key
// is expected in the start's arguments, the name as the usage event.
void TestTreeContextMenu::aiPick_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("main button") << QString() << QStringLiteral("pdf_summary")
                                 << QStringLiteral("Summarize the PDF");
    QTest::newRow("secondary row") << QStringLiteral("tovizip_pdf_ask_action")
                                   << QStringLiteral("pdf_ask") << QStringLiteral("Ask the PDF");
}

void TestTreeContextMenu::aiPick()
{
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QScopedPointer<PreviewWidget> holder;
    KPreviewTreeView *view = openTree(holder);
    QVERIFY(view);
    // Another row selected first: the right press moves the selection to the clicked one.
    view->setCurrentIndex(
        childNamed(view->model(), view->model()->index(0, 0), QStringLiteral("README")));

    // Both records keep growing over the run. The counts are taken after README was selected, so
    // that whatever the selection recorded is left out of the comparison.
    const int startsBefore = suite.records().size();
    const int eventsBefore = usageActions().size();
    QVERIFY(rightClick(view, rowPoint(view, QStringLiteral("Report.PDF")), [&](KLiteMenu *menu) {
        PreviewAiMenuContainer *container = aiContainer(menu);
        QVERIFY(container);
        if (row.isEmpty()) {
            auto *main = container->findChild<KLiteButton *>(QStringLiteral("arcpane_mainai_btn"));
            QTest::mouseClick(main, Qt::LeftButton);
            return;
        }
        auto *arrow
            = container->findChild<KLiteButton *>(QStringLiteral("arcpane_aimenuesplit_btn"));
        auto *secondary
            = container->findChild<KLiteMenu *>(QStringLiteral("arcpane_secondary_aimenu"));
        // The secondary menu opens by hovering, not by a click, so the real pointer is put on the
        // arrow button and the test waits for the menu to appear.
        QCursor::setPos(globalRect(arrow).center());
        QVERIFY(QTest::qWaitFor([secondary] { return secondary->isVisible(); }));
        QVERIFY(QTest::qWaitForWindowExposed(secondary));
        QAction *action = secondary->findChild<QAction *>(row);
        QVERIFY(action);
        const QPoint at = secondary->actionGeometry(action).center();
        // The pointer travels to the row instead of jumping there, and the next line waits until
        // the row is the active one, so the screenshot shows it highlighted.
        panetest::glidePointerTo(secondary->mapToGlobal(at));
        QTRY_COMPARE(secondary->activeAction(), action);
        panetest::saveScreenshot({view->window(), menu, secondary},
                                 QStringLiteral("context_menu_ai_open"));
        QTest::mouseClick(secondary, Qt::LeftButton, {}, at);
    }));
    QVERIFY(!shownContextMenu());
    // The selected path must be the entry that was pressed. If the press had not moved the
    // selection, README would stand here.
    QStringList expected = toolLine(QStringLiteral("preview_open_file_with_aifunc"), archivePath,
                                    QStringLiteral("Report.PDF"));
    expected << QStringLiteral("/ai_func_key=") + key;
    compareStart(startsBefore, expected);
    // The order is part of the check: the press on the file, then the menu, then the chosen
    // function under its display name.
    QCOMPARE(usageActions().mid(eventsBefore),
             (QStringList{QStringLiteral("file_click"), QStringLiteral("preview_contextmenu_show"),
                          name}));
}

// archivePath can be used here because Qt Test runs initTestCase before the data functions. A
// folder is opened inside the tree, so its row has no arguments, which makes compareStart require
// that nothing was started, and expects docs to be expanded.
void TestTreeContextMenu::rowPick_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("expands");
    QTest::newRow("open a file") << QStringLiteral("README")
                                 << QStringLiteral("arcpane_open_action")
                                 << toolLine(QStringLiteral("preview_open_file"), archivePath,
                                             QStringLiteral("README"))
                                 << false;
    QTest::newRow("open a folder")
        << QStringLiteral("docs") << QStringLiteral("arcpane_open_action") << QStringList() << true;
    QTest::newRow("extract the selected entry")
        << QStringLiteral("a.tar.docx") << QStringLiteral("arcpane_extract_selected_action")
        << toolLine(QStringLiteral("preview_extract_select"), archivePath,
                    QStringLiteral("a.tar.docx"))
        << false;
    QTest::newRow("extract all from empty space")
        << QStringLiteral("-") << QStringLiteral("arcpane_extract_all_action")
        << toolLine(QStringLiteral("preview_extract_all"), archivePath, QString()) << false;
}

void TestTreeContextMenu::rowPick()
{
    QFETCH(QString, target);
    QFETCH(QString, row);
    QFETCH(QStringList, arguments);
    QFETCH(bool, expands);
    QScopedPointer<PreviewWidget> holder;
    KPreviewTreeView *view = openTree(holder);
    QVERIFY(view);
    const int startsBefore = suite.records().size();
    QVERIFY(rightClick(view, rowPoint(view, target), [&](KLiteMenu *menu) {
        if (row == QLatin1String("arcpane_open_action"))
            panetest::saveScreenshot(menu, QStringLiteral("context_menu_rows"));
        clickRow(menu, row);
    }));
    compareStart(startsBefore, arguments);
    const QModelIndex docs
        = childNamed(view->model(), view->model()->index(0, 0), QStringLiteral("docs"));
    // docs starts out collapsed, so the rows that expect false also show that picking another
    // entry or command does not expand it.
    QCOMPARE(view->isExpanded(docs), expands);
}

void TestTreeContextMenu::opensUnderCursor()
{
    QScopedPointer<PreviewWidget> holder;
    KPreviewTreeView *view = openTree(holder);
    QVERIFY(view);
    // With a header the viewport starts below the view's top edge.
    view->setHeaderHidden(false);
    // The header takes its place when the view is laid out again, so the test waits for that
    // before it computes a point from the rows.
    QTRY_VERIFY(view->viewport()->y() > 0);
    const QPoint at = rowPoint(view, QStringLiteral("README"));
    QPoint menuAt;
    QVERIFY(rightClick(view, at, [&](KLiteMenu *menu) { menuAt = menu->pos(); }));
    // The menu's place must be mapped through the viewport. With a header 24 pixels high, mapping
    // the same point through the view would put the menu 24 pixels too high.
    QCOMPARE(menuAt, view->viewport()->mapToGlobal(at));
}

void TestTreeContextMenu::noTreeNoMenu()
{
    const QString damaged = dir.filePath(QStringLiteral("damaged.zip"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Begins with the signature of a ZIP entry but holds no archive: 15 bytes repeated 20 times
    // make a file of 300 bytes.
    file.write(QByteArray("PK\3\4 no archive").repeated(20));
    file.close();
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(damaged, 0));
    QTRY_VERIFY_WITH_TIMEOUT(usageActions().contains(QStringLiteral("preview_error")), 20000);
    const int eventsBefore = usageActions().size();
    // There is no tree to press on, so the slot is called by name. Pane and test share a thread,
    // which makes the call direct: it has finished when the next check runs. The usage event is
    // expected even though no menu opens.
    QVERIFY(QMetaObject::invokeMethod(pane.data(), "onRequestContextMenu",
                                      Q_ARG(QPoint, QPoint(5, 5))));
    QVERIFY(!shownContextMenu());
    QCOMPARE(usageActions().mid(eventsBefore),
             QStringList{QStringLiteral("preview_contextmenu_show")});
}

void TestTreeContextMenu::paneClosedWhileOpen()
{
    QScopedPointer<PreviewWidget> holder;
    KPreviewTreeView *view = openTree(holder);
    QVERIFY(view);
    const int startsBefore = suite.records().size();
    // Turns null when the menu is destroyed, so it can tell after rightClick whether the menu
    // outlived its pane.
    QPointer<KLiteMenu> shown;
    QVERIFY(rightClick(view, rowPoint(view, QStringLiteral("Report.PDF")), [&](KLiteMenu *menu) {
        shown = menu;
        // As a CLOSE served inside the menu's loop does.
        holder.reset();
        // The menu has to survive the pane's destruction until its own loop has returned: it is
        // used here, and once more by rightClick after this callback. It must be hidden now and
        // deleted by the time rightClick is back.
        QVERIFY(!menu->isVisible());
    }));
    QVERIFY(!holder);
    QVERIFY(!shown);
    compareStart(startsBefore, {});

    // The right button goes up over another window.
    QWidget other;
    // The viewport was gone, so rightClick sent no release and the right button still counts as
    // down. This release ends the press in a window that did not get it.
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::mouseRelease(&other, Qt::RightButton);
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestTreeContextMenu>(argc, argv);
}

#include "tst_treecontextmenu.moc"
