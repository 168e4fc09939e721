#include "panetestsupport.h"

#include "klitebutton.h"
#include "klitecontentdlg.h"
#include "klitelabel.h"
#include "klitemenu.h"
#include "klitestyle.h"
#include "launchrecords.h"
#include "previewwidget.h"
#include "vrx/dirs.h"
#include "vrx/kpluginssettings.h"
#include "winregistry.h"
#include "winwindow.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

using panetest::usageActions;

namespace {

KLiteMenu *findMoreMenu(QWidget *pane)
{
    return pane->findChild<KLiteMenu *>(QStringLiteral("arcpane_more_menu"));
}

// Collects the posted messages that reach this process's windows.
class MessageLog : public QAbstractNativeEventFilter
{
public:
    MessageLog()
    {
        qApp->installNativeEventFilter(this);
    }
    ~MessageLog() override
    {
        qApp->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        MSG msg;
        if (!platform::decodeNativeEvent(eventType, message, &msg))
            return false;
        messages.append(msg);
        return false;
    }
    QList<MSG> messages;
};

QByteArray detailsContainer()
{
    QByteArray data(8, '\0');
    DWORD size = 8;
    DWORD type = 0;
    if (RegGetValueW(
            HKEY_CURRENT_USER,
            u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Modules\\GlobalSettings"
            u"\\DetailsContainer",
            u"DetailsContainer", &type, data.data(), &size)
            != ERROR_SUCCESS
        || type != REG_BINARY)
        return QByteArray();
    return data.left(int(size));
}

KLiteContentDlg *findDisableDialog(QWidget *pane)
{
    return pane->findChild<KLiteContentDlg *>();
}

} // namespace

// The More menu: its look, its rows and their names in every language; closing the file
// manager's preview pane; the disable dialog and its outcomes.
class TestPaneMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void moreMenu_data();
    void moreMenu();
    void closePreviewPane_data();
    void closePreviewPane();
    void disableDialog_data();
    void disableDialog();
    void disableConfirmed();
    void disableWithoutSuiteFolder();

private:
    PreviewWidget *openShownPane(QScopedPointer<PreviewWidget> &holder, HWND parent = 0);
    // Chooses "Disable arcpane" in the More menu; the dialog that it opened.
    KLiteContentDlg *openDisableDialog(PreviewWidget *pane);
    static int unregisteredByUser();

    QTemporaryDir dir;
    QString archivePath;
};

void TestPaneMenus::initTestCase()
{
    QVERIFY(dir.isValid());
    archivePath = dir.filePath(QStringLiteral("menus.zip"));
    QVERIFY(panetest::writeZip(archivePath, {{QStringLiteral("a.txt"), false}}));
}

PreviewWidget *TestPaneMenus::openShownPane(QScopedPointer<PreviewWidget> &holder, HWND parent)
{
    holder.reset(new PreviewWidget(archivePath, parent));
    if (!panetest::waitForTreePage(holder.data()))
        return nullptr;
    holder->resize(420, 320);
    holder->show();
    return QTest::qWaitForWindowExposed(holder.data()) ? holder.data() : nullptr;
}

void TestPaneMenus::moreMenu_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("en") << false
                        << QStringList{"Problem feedback", "Close preview pane", "Disable arcpane"};
    QTest::newRow("de") << true
                        << QStringList{"Problem melden", "Vorschaufenster schließen",
                                       "arcpane deaktivieren"};
}

void TestPaneMenus::moreMenu()
{
    QFETCH(bool, german);
    QFETCH(QStringList, texts);
    QScopedPointer<panetest::GermanTexts> language(german ? new panetest::GermanTexts : nullptr);
    QVERIFY(!german || language->isLoaded());
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder);
    QVERIFY(pane);
    auto *more = pane->findChild<KLiteButton *>(QStringLiteral("arcpane_more_btn"));

    QStringList names;
    QStringList shown;
    bool iconsShown = true;
    KLiteMenu *seen = nullptr;
    QPoint seenAt;
    panetest::whenShown([pane] { return findMoreMenu(pane); },
                        [&](QWidget *widget) {
                            seen = static_cast<KLiteMenu *>(widget);
                            seenAt = seen->pos();
                            for (const QAction *action : seen->actions()) {
                                names << action->objectName();
                                shown << action->text();
                                iconsShown = iconsShown && !action->icon().isNull();
                            }
                            QCOMPARE(seen->parentWidget(), more);
                            QCOMPARE(seen->style(), pane->findChild<KLiteStyle *>());
                            QCOMPARE(seen->themeClass(), QStringLiteral("KPreviewMoreMenu"));
                            QCOMPARE(seen->contentsMargins(),
                                     KLiteStyle::dpiScaledMargins(3, 4, 3, 4));
                            panetest::saveScreenshot(
                                seen, QStringLiteral("more_menu_%1").arg(QTest::currentDataTag()));
                            QTest::keyClick(seen, Qt::Key_Escape);
                        });
    const int before = usageActions().size();
    QTest::mouseClick(more, Qt::LeftButton);

    // The menu has closed and is gone again.
    QVERIFY(seen);
    QVERIFY(!findMoreMenu(pane));
    QCOMPARE(usageActions().mid(before), QStringList{"more"});
    QCOMPARE(names,
             (QStringList{"arcpane_help_action", "arcpane_close_preview_action",
                          "arcpane_disable_preview_action"}));
    QCOMPARE(shown, texts);
    QVERIFY(iconsShown);
    const int below = KLiteStyle::dpiScaledInt(4.0);
    QCOMPARE(seenAt, more->mapToGlobal(QPoint(0, more->height() - 1 + below)));
}

KLiteContentDlg *TestPaneMenus::openDisableDialog(PreviewWidget *pane)
{
    if (!panetest::chooseMoreMenuRow(pane, "arcpane_disable_preview_action"))
        return nullptr;
    KLiteContentDlg *dialog = findDisableDialog(pane);
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

int TestPaneMenus::unregisteredByUser()
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    return settings.value("arcpane/hasUnregisterByUser", 0).toInt();
}

void TestPaneMenus::closePreviewPane_data()
{
    // The pane sits in the innermost of a chain of windows; "view" lists the ancestors (1 is the
    // window's parent) whose class is "DirectUIHWND", "expected" the one that gets the keys.
    QTest::addColumn<QList<int>>("views");
    QTest::addColumn<int>("expected");
    QTest::newRow("third ancestor, fifth not looked at") << QList<int>{3, 5} << 3;
    QTest::newRow("first ancestor") << QList<int>{1} << 1;
    QTest::newRow("sixth ancestor") << QList<int>{6} << 6;
    QTest::newRow("seventh ancestor is too far") << QList<int>{7} << 0;
    QTest::newRow("the window itself is not tested") << QList<int>{0} << 0;
    QTest::newRow("no parent window") << QList<int>{} << -1;
}

void TestPaneMenus::closePreviewPane()
{
    QFETCH(QList<int>, views);
    QFETCH(int, expected);
    // chain[0] is top-level, chain[8] the window that holds the pane.
    QList<QWidget *> chain;
    QScopedPointer<QWidget> top(new QWidget);
    chain << top.data();
    for (int i = 1; i <= 8; ++i) {
        auto *child = new QWidget(chain.last());
        child->setAttribute(Qt::WA_NativeWindow);
        child->resize(100, 100);
        chain << child;
    }
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.data()));
    for (int i = 0; i < chain.size(); ++i) {
        const int ancestor = 8 - i;
        const QString name
            = views.contains(ancestor) ? "DirectUIHWND" : "Frame" + QString::number(ancestor);
        QVERIFY(platform::setWindowClass(HWND(chain[i]->winId()), name));
    }
    const HWND holder = expected < 0 ? 0 : HWND(chain.last()->winId());

    QScopedPointer<PreviewWidget> pane;
    QVERIFY(openShownPane(pane, holder));
    RegSetKeyValueW(
        HKEY_CURRENT_USER,
        u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Modules\\GlobalSettings"
        u"\\DetailsContainer",
        u"DetailsContainer", REG_BINARY, "\0\0\0\0\0\0\0\0", 8);
    MessageLog log;
    const int before = usageActions().size();
    QVERIFY(panetest::chooseMoreMenuRow(pane.data(), "arcpane_close_preview_action"));
    QCOMPARE(usageActions().mid(before), (QStringList{"more", "closepreview"}));
    QCOMPARE(detailsContainer(), QByteArray("\2\0\0\0\2\0\0\0", 8));

    // A marker posted after the keys tells when everything before it has arrived.
    const HWND marker = HWND(top->winId());
    QVERIFY(PostMessageA(marker, WM_USER + 9, 0, 0));
    QTRY_VERIFY(!log.messages.isEmpty() && log.messages.last().hwnd == marker);
    QList<MSG> keys;
    for (const MSG &msg : qAsConst(log.messages)) {
        if (msg.hwnd != marker)
            keys << msg;
    }
    if (expected <= 0) {
        QCOMPARE(keys.size(), 0);
        return;
    }
    const HWND view = HWND(chain[8 - expected]->winId());
    QCOMPARE(keys.size(), 3);
    const QList<QList<quint64>> sent{
        {WM_SYSKEYDOWN, 0x50, 0x20000000}, {WM_CHAR, 0x70, 0}, {WM_SYSKEYUP, 0x50, 0x20000000}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(keys[i].hwnd, view);
        QCOMPARE((QList<quint64>{keys[i].message, keys[i].wParam, quint64(keys[i].lParam)}),
                 sent[i]);
    }
    QCOMPARE(GetFocus(), view);
}

void TestPaneMenus::disableDialog_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("texts");
    const QStringList english{"Disable arcpane ?", "Cancel", "Disable arcpane",
                              "After disabling, the preview function for compressed files will "
                              "be turned off. To re-enable it, go to 'Tovi Home - Configuration "
                              "Tool - Advanced - Feature Customization'."};
    QTest::newRow("en, cancel") << false << "klitecontentdlg_button_0" << english;
    QTest::newRow("en, close box") << false << "klitecontentdlg_close_btn" << english;
    QTest::newRow("de, cancel")
        << true << "klitecontentdlg_button_0"
        << QStringList{"arcpane deaktivieren?", "Abbrechen", "arcpane deaktivieren",
                       QString::fromUtf8(
                           "Nach dem Deaktivieren ist die Vorschau f\u00fcr komprimierte Dateien "
                           "ausgeschaltet. Zum erneuten Aktivieren \u00f6ffnen Sie \u201eTovi Home "
                           "\u2013 Konfigurationswerkzeug \u2013 Erweitert \u2013 Funktionen "
                           "anpassen\u201c.")};
}

// The dialog's look; Cancel and the close box only close it.
void TestPaneMenus::disableDialog()
{
    QFETCH(bool, german);
    QFETCH(QString, end);
    QFETCH(QStringList, texts);
    QScopedPointer<panetest::GermanTexts> language(german ? new panetest::GermanTexts : nullptr);
    panetest::RecordingSuite suite;
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder);
    QVERIFY(pane);
    const int before = usageActions().size();
    const int launches = loggedLaunches().size();
    KLiteContentDlg *dialog = openDisableDialog(pane);
    QVERIFY(dialog);
    QCOMPARE(usageActions().mid(before), (QStringList{"more", "disablepreview_click"}));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->title(), texts[0]);
    QCOMPARE(dialog->findChild<KLiteButton *>("klitecontentdlg_button_0")->text(), texts[1]);
    QCOMPARE(dialog->findChild<KLiteButton *>("klitecontentdlg_button_1")->text(), texts[2]);
    const QList<KLiteLabel *> labels = dialog->findChildren<KLiteLabel *>();
    QCOMPARE(labels.size(), 2);
    const KLiteLabel *body = labels.last();
    QCOMPARE(body->text(), texts[3]);
    QVERIFY(body->wordWrap());
    QCOMPARE(body->font().pixelSize(), KLiteStyle::dpiScaledInt(14.0));
    const QPoint centre = pane->mapToGlobal(pane->rect().center());
    QCOMPARE(dialog->pos(), centre - QPoint(dialog->width() / 2, dialog->height() / 2));
    if (end == QLatin1String("klitecontentdlg_button_0"))
        panetest::saveScreenshot(dialog,
                                 QStringLiteral("disable_dialog_%1").arg(german ? "de" : "en"));

    const QPointer<KLiteContentDlg> guard(dialog);
    QTest::mouseClick(dialog->findChild<KLiteButton *>(end), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QCOMPARE(usageActions().mid(before), (QStringList{"more", "disablepreview_click"}));
    QCOMPARE(loggedLaunches().size(), launches);
    QCOMPARE(unregisteredByUser(), 0);
}

void TestPaneMenus::disableConfirmed()
{
    panetest::RecordingSuite suite;
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder);
    QVERIFY(pane);
    KLiteContentDlg *dialog = openDisableDialog(pane);
    QVERIFY(dialog);
    const int before = usageActions().size();
    QTest::mouseClick(dialog->findChild<KLiteButton *>("klitecontentdlg_button_1"), Qt::LeftButton);
    QCOMPARE(usageActions().mid(before), QStringList{"disablepreview"});
    QCOMPARE(unregisteredByUser(), 1);
    QVERIFY(suite.waitForRecords(1));
    const QJsonObject start = suite.records().last();
    const QString frameworks = suite.frameworks();
    QCOMPARE(recordProgram(start), frameworks + "/tovi.exe");
    QCOMPARE(recordArguments(start),
             (QStringList{"Run", "-User=Admin", frameworks + "/zebmisc.exe", "-unregarcpane"}));
    QCOMPARE(start.value("cwd").toString(), QFileInfo(frameworks).canonicalFilePath());
    const QJsonObject environment = start.value("env").toObject();
    const QString id = environment.value("_k_Scenario_t_").toString();
    QVERIFY(!id.isEmpty());
    const QString token = environment.value("_k_Scenario_t_" + id).toString();
    QCOMPARE(environment.value("_k_Scenario_t_" + id + token).toString(),
             "Run -User=Admin " + frameworks + "/zebmisc.exe -unregarcpane");
    // Without a host nothing else goes; the pane stays.
    QTest::qWait(50);
    QVERIFY(holder);
    vrx::KPluginsSettings(QSettings::UserScope).remove("arcpane/hasUnregisterByUser");
}

// No suite folder: the launcher would be "tovi.exe" in no folder at all; nothing is started.
void TestPaneMenus::disableWithoutSuiteFolder()
{
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openShownPane(holder);
    QVERIFY(pane);
    const QByteArray suite = qgetenv("ARCPANE_SUITE_DIR");
    qunsetenv("ARCPANE_SUITE_DIR");
    QVERIFY(vrx::dirs::frameworks(QString(), nullptr).isEmpty());
    KLiteContentDlg *dialog = openDisableDialog(pane);
    QVERIFY(dialog);
    const int launches = loggedLaunches().size();
    QTest::mouseClick(dialog->findChild<KLiteButton *>("klitecontentdlg_button_1"), Qt::LeftButton);
    QCOMPARE(loggedLaunches().size(), launches);
    QCOMPARE(unregisteredByUser(), 1);
    qputenv("ARCPANE_SUITE_DIR", suite);
    vrx::KPluginsSettings(QSettings::UserScope).remove("arcpane/hasUnregisterByUser");
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestPaneMenus>(argc, argv);
}

#include "tst_panemenus.moc"
