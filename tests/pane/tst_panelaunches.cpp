#include "panetestsupport.h"

#include "archivetoollaunch.h"
#include "karchivetreenode.h"
#include "klitebutton.h"
#include "kpreviewtreeview.h"
#include "launchrecords.h"
#include "previewwidget.h"

#include <QJsonArray>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

using panetest::childNamed;
using panetest::usageActions;

namespace {

// An entry whose name holds quotes, a switch, a placeholder, a space and non-ASCII letters.
const QString oddName = QString::fromUtf8("a\" -action=x \"b%1 \u00fc.txt");

QStringList toolLine(const QString &action, const QString &file, const QString &select)
{
    return {"Run",           "/InstanceId:ToviCloudSvr", "tovicloudsvrimp.dll",
            "/run_app_raw",  "/app_id=tovizip",          "/action=" + action,
            "/file=" + file, "/select_path=" + select};
}

enum Trigger {
    ExtractAllButton,
    ExtractSelectButton,
    DoubleClick,
    MenuOpen,
    MenuExtractSelected,
    MenuExtractAll,
    AiFunction,
};

} // namespace

Q_DECLARE_METATYPE(Trigger)

// Every extract and open action of the pane ends in one start of the compact launcher with
// the archive tool's command line, or in none.
class TestPaneLaunches : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void toolLines_data();
    void toolLines();
    void actions_data();
    void actions();
    void doubleClickedRowNotSelection();
    void blankRowSelected();
    void encryptedPage();

private:
    PreviewWidget *openShownPane(QScopedPointer<PreviewWidget> &holder, const QString &path);
    // The launch that the last action logged, after the launches logged and the starts recorded
    // before it; checks that the recording launcher received exactly these arguments.
    void compareLaunch(int loggedBefore, int recordedBefore, const QStringList &expected);

    QTemporaryDir dir;
    QString archivePath;
    QString oddPath;
    panetest::RecordingSuite suite;
};

void TestPaneLaunches::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(suite.isValid());
    archivePath = dir.filePath(QString::fromUtf8("Gr\u00f6\u00dfe 100%.zip"));
    oddPath = QStringLiteral("docs/") + oddName;
    QVERIFY(panetest::writeZip(archivePath,
                               {{QStringLiteral("docs/"), true},
                                {oddPath, false},
                                {QStringLiteral("docs/inner/"), true},
                                {QStringLiteral("docs/inner/x.txt"), false},
                                {QStringLiteral("README"), false}}));
}

PreviewWidget *TestPaneLaunches::openShownPane(QScopedPointer<PreviewWidget> &holder,
                                               const QString &path)
{
    holder.reset(new PreviewWidget(path, 0));
    holder->resize(520, 420);
    holder->show();
    if (!QTest::qWaitForWindowExposed(holder.data()))
        return nullptr;
    return holder.data();
}

void TestPaneLaunches::compareLaunch(int loggedBefore, int recordedBefore,
                                     const QStringList &expected)
{
    const QList<QJsonObject> logged = loggedLaunches().mid(loggedBefore);
    if (expected.isEmpty()) {
        QCOMPARE(logged.size(), 0);
        return;
    }
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged.first().value("program").toString(), suite.program("tovilite.exe"));
    QCOMPARE(logged.first().value("workDir").toString(), QString());
    QVERIFY(suite.waitForRecords(recordedBefore + 1));
    const QJsonObject start = suite.records().last();
    QCOMPARE(recordProgram(start), suite.program("tovilite.exe"));
    const QStringList arguments = recordArguments(start);
    QCOMPARE(arguments.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(arguments.at(i).toUtf8(), expected.at(i).toUtf8());
}

void TestPaneLaunches::toolLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    const QString zip = QStringLiteral("/home/u/My Files/b\u00e4r 50%.zip");
    QTest::newRow("extract all") << archiveToolArguments("preview_extract_all", zip, QString())
                                 << toolLine("preview_extract_all", zip, QString());
    QTest::newRow("extract selected, odd entry")
        << archiveToolArguments("preview_extract_select", zip, "docs/" + oddName)
        << toolLine("preview_extract_select", zip, "docs/" + oddName);
    QTest::newRow("open file") << archiveToolArguments("preview_open_file", zip, "a %2 b")
                               << toolLine("preview_open_file", zip, "a %2 b");
    QTest::newRow("ai function") << aiFuncArguments(zip, "r.docx", "summary")
                                 << toolLine("preview_open_file_with_aifunc", zip, "r.docx")
            + QStringList{"/ai_func_key=summary"};
    QTest::newRow("ai function, empty key")
        << aiFuncArguments(zip, "r.docx", QString())
        << toolLine("preview_open_file_with_aifunc", zip, "r.docx") + QStringList{"/ai_func_key="};
}

void TestPaneLaunches::toolLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QCOMPARE(arguments, expected);
}

void TestPaneLaunches::actions_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("select");

    // row: "" none, "root", "file" (the odd entry), "folder" (docs). select: "root" stands for
    // the archive's path, "file" for the odd entry's path.
    const QString none;
    QTest::newRow("extract all button, nothing selected")
        << ExtractAllButton << none << QStringList{"unzip_all"} << "preview_extract_all"
        << "";
    QTest::newRow("extract all button, file selected")
        << ExtractAllButton << "file" << QStringList{"unzip_all"} << "preview_extract_all"
        << "";
    QTest::newRow("extract selected button, root")
        << ExtractSelectButton << "root" << QStringList{"unzip_select"} << "preview_extract_select"
        << "root";
    QTest::newRow("extract selected button, folder")
        << ExtractSelectButton << "folder" << QStringList{"unzip_select"}
        << "preview_extract_select"
        << "docs";
    QTest::newRow("extract selected button, file")
        << ExtractSelectButton << "file" << QStringList{"unzip_select"} << "preview_extract_select"
        << "file";
    QTest::newRow("double click file")
        << DoubleClick << "file" << QStringList{"file_doubleclick"} << "preview_open_file"
        << "file";
    QTest::newRow("double click folder")
        << DoubleClick << "folder" << QStringList{"folder_doubleclick", "expand"} << none << none;
    QTest::newRow("menu open, nothing selected")
        << MenuOpen << none << QStringList{} << none << none;
    QTest::newRow("menu open, file")
        << MenuOpen << "file" << QStringList{"file_open_by_menu"} << "preview_open_file"
        << "file";
    QTest::newRow("menu open, folder")
        << MenuOpen << "folder" << QStringList{"folder_open_by_menu", "expand"} << none << none;
    QTest::newRow("menu open, root")
        << MenuOpen << "root" << QStringList{"folder_open_by_menu"} << none << none;
    QTest::newRow("menu extract selected, nothing selected")
        << MenuExtractSelected << none << QStringList{"unzip_select_by_menu"} << none << none;
    QTest::newRow("menu extract selected, root")
        << MenuExtractSelected << "root" << QStringList{"unzip_select_by_menu"}
        << "preview_extract_select"
        << "root";
    QTest::newRow("menu extract all")
        << MenuExtractAll << "file" << QStringList{"unzip_all_by_menu"} << "preview_extract_all"
        << "";
    QTest::newRow("ai function, nothing selected")
        << AiFunction << none << QStringList{"Summarise"} << none << none;
    QTest::newRow("ai function, file")
        << AiFunction << "file" << QStringList{"Summarise"} << "preview_open_file_with_aifunc"
        << "file";
}

void TestPaneLaunches::actions()
{
    QFETCH(Trigger, trigger);
    QFETCH(QString, row);
    QFETCH(QStringList, events);
    QFETCH(QString, action);
    QFETCH(QString, select);

    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder, archivePath);
    QVERIFY(pane);
    QVERIFY(panetest::waitForTreePage(pane));
    auto *view = pane->findChild<KPreviewTreeView *>();
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = model->index(0, 0);
    const QModelIndex docs = childNamed(model, root, QStringLiteral("docs"));
    view->setExpanded(docs, true);
    view->setExpanded(docs, false);
    const QModelIndex file = childNamed(model, docs, oddName);
    QVERIFY(file.isValid());
    const QMap<QString, QModelIndex> rows{{"root", root}, {"folder", docs}, {"file", file}};
    const QModelIndex target = rows.value(row);
    if (row == QLatin1String("file"))
        view->setExpanded(docs, true);
    // A press selects a row; one on empty space below the rows clears the selection.
    const QPoint at = target.isValid() ? view->visualRect(target).center()
                                       : QPoint(10, view->viewport()->height() - 5);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(view->selectionModel()->hasSelection(), target.isValid());

    const int usageBefore = usageActions().size();
    const int loggedBefore = loggedLaunches().size();
    const int recordedBefore = suite.records().size();
    switch (trigger) {
    case ExtractAllButton:
        QTest::mouseClick(pane->findChild<KLiteButton *>("arcpane_extract_all_btn"),
                          Qt::LeftButton);
        break;
    case ExtractSelectButton:
        QTest::mouseClick(pane->findChild<KLiteButton *>("arcpane_extract_select_btn"),
                          Qt::LeftButton);
        break;
    case DoubleClick:
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        break;
    case MenuOpen:
        QVERIFY(QMetaObject::invokeMethod(pane, "onTriggeredOpen"));
        break;
    case MenuExtractSelected:
        QVERIFY(QMetaObject::invokeMethod(pane, "onTriggeredExtractSelected"));
        break;
    case MenuExtractAll:
        QVERIFY(QMetaObject::invokeMethod(pane, "onTriggeredExtractAll"));
        break;
    case AiFunction:
        QVERIFY(QMetaObject::invokeMethod(pane, "onInvokeComponentAiFunc",
                                          Q_ARG(QString, "summary"), Q_ARG(QString, "Summarise")));
        break;
    }
    QCOMPARE(usageActions().mid(usageBefore), events);

    const QMap<QString, QString> paths{{"root", archivePath}, {"file", oddPath}};
    const QString selectPath = paths.value(select, select);
    QStringList expected;
    if (!action.isEmpty())
        expected = toolLine(action, archivePath, selectPath);
    if (trigger == AiFunction && !expected.isEmpty())
        expected << QStringLiteral("/ai_func_key=summary");
    compareLaunch(loggedBefore, recordedBefore, expected);
    if (trigger == MenuOpen && row == QLatin1String("folder"))
        QVERIFY(view->isExpanded(docs));
}

void TestPaneLaunches::doubleClickedRowNotSelection()
{
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder, archivePath);
    QVERIFY(pane && panetest::waitForTreePage(pane));
    auto *view = pane->findChild<KPreviewTreeView *>();
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = model->index(0, 0);
    const QModelIndex readme = childNamed(model, root, QStringLiteral("README"));
    const QModelIndex docs = childNamed(model, root, QStringLiteral("docs"));
    view->setExpanded(docs, true);
    const QModelIndex file = childNamed(model, docs, oddName);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(readme).center());
    const int loggedBefore = loggedLaunches().size();
    const int recordedBefore = suite.records().size();
    emit view->doubleClicked(file);
    compareLaunch(loggedBefore, recordedBefore,
                  toolLine("preview_open_file", archivePath, oddPath));
}

void TestPaneLaunches::blankRowSelected()
{
    const QString empty = dir.filePath(QStringLiteral("empty.zip"));
    QVERIFY(panetest::writeZip(empty, {}));
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder, empty);
    QVERIFY(pane && panetest::waitForTreePage(pane));
    auto *view = pane->findChild<KPreviewTreeView *>();
    const QModelIndex blank = view->model()->index(0, 0, view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(blank).center());
    const int usageBefore = usageActions().size();
    const int loggedBefore = loggedLaunches().size();
    const int recordedBefore = suite.records().size();
    QTest::mouseClick(pane->findChild<KLiteButton *>("arcpane_extract_select_btn"), Qt::LeftButton);
    QCOMPARE(usageActions().mid(usageBefore), QStringList{"unzip_select"});
    compareLaunch(loggedBefore, recordedBefore, {});
}

void TestPaneLaunches::encryptedPage()
{
    const QString secret = dir.filePath(QStringLiteral("secret.7z"));
    QVERIFY(panetest::writeHeaderEncrypted7z(secret));
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder, secret);
    QVERIFY(pane);
    QTRY_VERIFY_WITH_TIMEOUT(usageActions().contains("preview_encrypt"), 20000);
    const int usageBefore = usageActions().size();
    const int loggedBefore = loggedLaunches().size();
    const int recordedBefore = suite.records().size();
    QTest::mouseClick(panetest::currentPage(pane)->findChild<KLiteButton *>(), Qt::LeftButton);
    QCOMPARE(usageActions().mid(usageBefore), QStringList{"unzip_encrypt"});
    compareLaunch(loggedBefore, recordedBefore, toolLine("preview_extract_all", secret, QString()));
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestPaneLaunches>(argc, argv);
}

#include "tst_panelaunches.moc"
