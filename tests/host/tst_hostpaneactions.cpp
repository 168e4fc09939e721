// The pane's More-menu actions end to end: a host in this process with its pipe server, panes
// created by file-manager stand-ins over the pipe, real clicks on the pane.

#include "panetestsupport.h"

#include "kexplorerpeer.h"
#include "klitebutton.h"
#include "klitecontentdlg.h"
#include "klitemenu.h"
#include "kpreviewhostapplication.h"
#include "launchrecords.h"
#include "previewwidget.h"
#include "vrx/kpluginssettings.h"
#include "winregistry.h"
#include "winwindow.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

using panetest::usageActions;

namespace {

const char16_t detailsKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Modules\\Gl"
                              u"obalSettings\\DetailsContainer";

QByteArray detailsContainer()
{
    QByteArray data(8, '\0');
    DWORD size = 8;
    if (RegGetValueW(HKEY_CURRENT_USER, detailsKey, u"DetailsContainer", nullptr, data.data(),
                     &size)
        != ERROR_SUCCESS)
        return QByteArray();
    return data.left(int(size));
}

int unregisteredByUser()
{
    return vrx::KPluginsSettings(QSettings::UserScope)
        .value("arcpane/hasUnregisterByUser", 0)
        .toInt();
}

// The lines of the stand-in that report messages to hwnd, from the message id on.
QStringList messagesTo(const KLinePeer &peer, quint32 hwnd)
{
    QStringList messages;
    for (const QString &line : peer.lines) {
        if (line.startsWith(QStringLiteral("message hwnd=%1 ").arg(hwnd)))
            messages << line.section(u' ', 2);
    }
    return messages;
}

// The pane stands: shown, not closed, its window still inside the stand-in's preview window.
bool paneIsWhole(const QPointer<PreviewWidget> &pane, const KExplorerPeer &explorer)
{
    return pane && pane->isVisible()
        && GetParent(HWND(pane->winId())) == explorer.handle("preview");
}

} // namespace

class TestHostPaneActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closePreviewPane();
    void disable_data();
    void disable();
    void closeWhileMoreMenuOpen();

private:
    // A file-manager stand-in that lives until the test's panes are closed.
    KExplorerPeer &newExplorer();
    // Has the stand-in create a pane over the pipe; the pane once it shows its tree page.
    PreviewWidget *createPane(KExplorerPeer &explorer);

    std::vector<std::unique_ptr<KExplorerPeer>> explorers;
    panetest::RecordingSuite suite;
    QTemporaryDir dir;
    QString archivePath;
};

void TestHostPaneActions::initTestCase()
{
    QVERIFY(suite.isValid());
    archivePath = dir.filePath(QStringLiteral("actions.zip"));
    QVERIFY(panetest::writeZip(archivePath, {{QStringLiteral("a.txt"), false}}));
}

void TestHostPaneActions::init()
{
    vrx::KPluginsSettings(QSettings::UserScope).remove("arcpane/hasUnregisterByUser");
}

// The panes go before the windows that hold them.
void TestHostPaneActions::cleanup()
{
    static_cast<KPreviewHostApplication *>(qApp)->closeAllPreviews();
    QTest::qWait(0);
    explorers.clear();
}

KExplorerPeer &TestHostPaneActions::newExplorer()
{
    explorers.push_back(std::make_unique<KExplorerPeer>(QStringLiteral(EXPLORER_PATH)));
    return *explorers.back();
}

PreviewWidget *TestHostPaneActions::createPane(KExplorerPeer &explorer)
{
    explorer.send("create " + archivePath);
    const QString reply = explorer.waitFor("reply cmd=CREATE ");
    const QRegularExpressionMatch handle
        = QRegularExpression("\"hwndPreview\":\"(\\d+)\"").match(reply);
    if (!handle.hasMatch())
        return nullptr;
    auto *pane = qobject_cast<PreviewWidget *>(QWidget::find(handle.captured(1).toULongLong()));
    if (!pane || !panetest::waitForTreePage(pane)
        || GetParent(HWND(pane->winId())) != explorer.handle("preview"))
        return nullptr;
    return pane;
}

void TestHostPaneActions::closePreviewPane()
{
    KExplorerPeer &explorer = newExplorer();
    const quint32 view = explorer.handle("directui");
    QCOMPARE(GetParent(GetParent(GetParent(explorer.handle("preview")))), view);
    QPointer<PreviewWidget> pane = createPane(explorer);
    QVERIFY(pane);
    const int before = usageActions().size();
    QVERIFY(panetest::chooseMoreMenuRow(pane, "arcpane_close_preview_action"));
    QCOMPARE(usageActions().mid(before), (QStringList{"more", "closepreview"}));
    QCOMPARE(detailsContainer(), QByteArray("\2\0\0\0\2\0\0\0", 8));

    // The view window, the preview area's third ancestor, has the focus and the keys in order;
    // it closes its preview area, whose pane the host then closes.
    const QString closed = explorer.waitFor("preview-closed ");
    QCOMPARE(KLinePeer::value(closed, "hwnd").toUInt(), view);
    QCOMPARE(KLinePeer::value(closed, "focus").toUInt(), view);
    QCOMPARE(messagesTo(explorer, view),
             (QStringList{"msg=260 wparam=80 lparam=536870912", "msg=258 wparam=112 lparam=0",
                          "msg=261 wparam=80 lparam=536870912"}));
    QVERIFY(!explorer.waitFor("noreply cmd=CLOSE").isEmpty());
    QTRY_VERIFY(!pane);
}

void TestHostPaneActions::disable_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << "klitecontentdlg_button_1" << true;
    QTest::newRow("cancelled") << "klitecontentdlg_button_0" << false;
    QTest::newRow("close box") << "klitecontentdlg_close_btn" << false;
}

void TestHostPaneActions::disable()
{
    QFETCH(QString, end);
    QFETCH(bool, confirmed);
    KExplorerPeer &first = newExplorer();
    KExplorerPeer &second = newExplorer();
    QPointer<PreviewWidget> shown = createPane(first);
    QPointer<PreviewWidget> other = createPane(second);
    QVERIFY(shown && other);
    const int launches = loggedLaunches().size();
    const int records = suite.records().size();

    QVERIFY(panetest::chooseMoreMenuRow(shown, "arcpane_disable_preview_action"));
    QPointer<KLiteContentDlg> dialog = shown->findChild<KLiteContentDlg *>();
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    const int before = usageActions().size();
    // Nothing is closed while the dialog's signal is delivered: that comes from the event loop.
    // Looked at once the pane's own handler of the signal has returned.
    bool whole = false;
    connect(dialog, &QDialog::finished, this,
            [&] { whole = paneIsWhole(shown, first) && paneIsWhole(other, second); });
    QTest::mouseClick(dialog->findChild<KLiteButton *>(end), Qt::LeftButton);
    QVERIFY(whole);
    QTRY_VERIFY(!dialog);

    if (!confirmed) {
        QTest::qWait(0);
        QVERIFY(shown && other && shown->isVisible());
        QCOMPARE(usageActions().mid(before), QStringList());
        QCOMPARE(loggedLaunches().size(), launches);
        QCOMPARE(unregisteredByUser(), 0);
        return;
    }
    QCOMPARE(usageActions().mid(before), QStringList{"disablepreview"});
    QCOMPARE(unregisteredByUser(), 1);
    QTRY_VERIFY(!shown && !other);
    for (KExplorerPeer *explorer : {&first, &second}) {
        const QString wmClose = explorer->waitFor("wm-close ");
        QCOMPARE(KLinePeer::value(wmClose, "hwnd").toUInt(), explorer->handle("preview"));
        QVERIFY(!explorer->waitFor("closed").isEmpty());
        // Reading the lines runs the event loop, which may already have seen the stand-in end.
        QTRY_COMPARE_WITH_TIMEOUT(explorer->process.state(), QProcess::NotRunning, 10000);
    }
    QVERIFY(suite.waitForRecords(records + 1));
    const QJsonObject start = suite.records().last();
    QCOMPARE(recordProgram(start), suite.program("tovi.exe"));
    QCOMPARE(
        recordArguments(start),
        (QStringList{"Run", "-User=Admin", suite.frameworks() + "/zebmisc.exe", "-unregarcpane"}));

    // The host goes on serving.
    QVERIFY(createPane(newExplorer()));
}

// A CLOSE served inside the More menu's loop takes the pane, and the menu it holds, away.
void TestHostPaneActions::closeWhileMoreMenuOpen()
{
    KExplorerPeer &explorer = newExplorer();
    QPointer<PreviewWidget> pane = createPane(explorer);
    QVERIFY(pane);
    QPointer<KLiteMenu> menu;
    bool closedInMenu = false;
    panetest::whenShown(
        [&] { return pane ? pane->findChild<KLiteMenu *>("arcpane_more_menu") : nullptr; },
        [&](QWidget *widget) {
            menu = static_cast<KLiteMenu *>(widget);
            explorer.send("close");
            closedInMenu = QTest::qWaitFor([&] { return !pane || !pane->isVisible(); }, 10000);
            // Dismissed when it still stands.
            if (menu)
                QTest::keyClick(menu, Qt::Key_Escape);
        });
    const int before = usageActions().size();
    QTest::mouseClick(pane->findChild<KLiteButton *>("arcpane_more_btn"), Qt::LeftButton);
    QVERIFY(closedInMenu);
    QTRY_VERIFY(!pane);
    QVERIFY(!menu);
    QCOMPARE(usageActions().mid(before).first(), QStringLiteral("more"));
    QVERIFY(!explorer.waitFor("noreply cmd=CLOSE").isEmpty());
}

int main(int argc, char **argv)
{
    QTemporaryDir root;
    QDir(root.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("ARCPANE_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
    qputenv("ARCPANE_LOCK_DIR", QFile::encodeName(root.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath(QStringLiteral("runtime"))));
    KPreviewHostApplication app(argc, argv);
    app.startPreviewServer();
    TestHostPaneActions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostpaneactions.moc"
