// Mouse events go through the windows, as the X server's would.
#define QTEST_QPA_MOUSE_HANDLING
#include "panetestsupport.h"

#include "aifuncconfig.h"
#include "klitemenu.h"
#include "klitesplittingbutton.h"
#include "klitestyle.h"
#include "kseparatorline.h"
#include "launchrecords.h"
#include "previewwidget.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QScopedPointer>
#include <QtTest>

using panetest::usageActions;

namespace {

// Plain pointers keep two cases apart that the rows need: nullptr for a key that is absent and ""
// for a key with an empty value.
struct SplitFunc
{
    const char *name;
    const char *url;
    const char *icon;
};

// The setting text of these split functions; a null member leaves its key out.
QString splitSetting(const QList<SplitFunc> &funcs)
{
    QJsonArray entries;
    for (const SplitFunc &func : funcs) {
        QJsonObject entry;
        if (func.name)
            entry.insert(QStringLiteral("funcName"), QString::fromUtf8(func.name));
        if (func.url)
            entry.insert(QStringLiteral("url"), QString::fromUtf8(func.url));
        if (func.icon)
            entry.insert(QStringLiteral("iconName"), QString::fromUtf8(func.icon));
        entries.append(entry);
    }
    // The readers expect an array whose first object holds the key. {"A", "u", nullptr} becomes
    // [{"aiSplitFunc":[{"funcName":"A","url":"u"}]}], without iconName.
    const QJsonObject top{{QStringLiteral("aiSplitFunc"), entries}};
    return QString::fromUtf8(QJsonDocument(QJsonArray{top}).toJson(QJsonDocument::Compact));
}

const SplitFunc summary{"AI summary", "https://ai.example.com/summary?lang=de", "ai_summary"};
// The ü in the address makes the encoding matter: pageAddress() has to take its UTF-8 bytes, and a
// Latin-1 conversion would give other Base64 text.
const SplitFunc translation{"AI translation", "https://ai.example.com/übersetzen", "ai_translate"};
const SplitFunc writing{"AI writing", "https://ai.example.com/write", "ai_write"};

// Null when the pane has no such button, which forms() uses to tell that none was made.
KLiteSplittingButton *aiButton(QWidget *pane)
{
    return pane->findChild<KLiteSplittingButton *>(QStringLiteral("arcpane_aisplit_btn"));
}

// Null when the pane has no menu, as with a single function.
KLiteMenu *aiMenu(QWidget *pane)
{
    return pane->findChild<KLiteMenu *>(QStringLiteral("arcpane_aisplit_menu"));
}

// The widgets of the tab bar's row, in order.
QList<QWidget *> tabBarWidgets(QWidget *pane)
{
    QList<QWidget *> widgets;
    auto *extractAll = pane->findChild<QWidget *>(QStringLiteral("arcpane_extract_all_btn"));
    // The row is reached through the parent of the extract-all button. Without that button the
    // list stays empty, and the size checks in forms() fail.
    QLayout *row = extractAll ? extractAll->parentWidget()->layout() : nullptr;
    for (int i = 0; row && i < row->count(); ++i) {
        // Spacers and nested layouts have no widget and are left out, so the indexes in forms()
        // count widgets only.
        if (QWidget *widget = row->itemAt(i)->widget())
            widgets << widget;
    }
    return widgets;
}

// The address as the page browser gets it: the UTF-8 bytes of the url in Base64 behind a fixed
// prefix. For abc the part after the question mark is YWJj.
QString pageAddress(const QString &url)
{
    return QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(url.toUtf8().toBase64());
}

} // namespace

class TestAiSplitButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void forms_data();
    void forms();
    void pick_data();
    void pick();
    void refusedUrl();
    void menuPlacement();

private:
    // The holder owns the pane, and the result is the same pane. Null means that the tree page did
    // not load or the window was not exposed, so callers check it before use.
    PreviewWidget *openPane(QScopedPointer<PreviewWidget> &holder, const QString &setting);
    // Presses the button's arrow and waits until its menu has been placed.
    bool openMenu(PreviewWidget *pane);

    QTemporaryDir dir;
    QString archivePath;
    // Lets pick() read back which program was started and with which arguments.
    panetest::RecordingSuite suite;
};

void TestAiSplitButton::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(suite.isValid());
    archivePath = dir.filePath(QStringLiteral("split.zip"));
    QVERIFY(panetest::writeZip(archivePath, {{QStringLiteral("a.txt"), false}}));
    // The other tests count on the switch being on; forms() changes it for each row and sets it
    // back.
    panetest::setAiSwitch(true);
}

PreviewWidget *TestAiSplitButton::openPane(QScopedPointer<PreviewWidget> &holder,
                                           const QString &setting)
{
    // Stored before the pane exists, so that its tab bar is made from this text.
    storeAiFuncConfig(setting);
    holder.reset(new PreviewWidget(archivePath, 0));
    if (!panetest::waitForTreePage(holder.data()))
        return nullptr;
    holder->move(60, 60);
    holder->resize(520, 360);
    holder->show();
    // Mouse events go through the windows here, so a press sent before the window is exposed might
    // not arrive.
    return QTest::qWaitForWindowExposed(holder.data()) ? holder.data() : nullptr;
}

bool TestAiSplitButton::openMenu(PreviewWidget *pane)
{
    KLiteSplittingButton *button = aiButton(pane);
    KLiteMenu *menu = aiMenu(pane);
    if (!button || !menu)
        return false;
    // The expected place of the menu's top-left corner. With offsets of 39 and 15, a corner at
    // (100, 50) gives (61, 35).
    const QPoint corner = button->mapToGlobal(button->rect().bottomLeft());
    // The offset is subtracted first and the result cut to an integer after that: with a scaled
    // offset of 48.75, a corner at x 100 gives 51.25 and so 51, not 52.
    const QPoint placed(int(corner.x() - KLiteStyle::dpiScaled(39.0)),
                        int(corner.y() - KLiteStyle::dpiScaled(15.0)));
    // The pointer where the press is: the menu compares its motions with where it opened.
    const QPoint arrow = button->arrowRect().center();
    QCursor::setPos(button->mapToGlobal(arrow));
    // Moving the pointer takes effect only when the enter event has been handled, so the press
    // waits for it.
    if (!QTest::qWaitFor([button] { return button->underMouse(); }))
        return false;
    // Only a press: the button is still held down when this returns, and the caller has to release
    // it.
    QTest::mousePress(button, Qt::LeftButton, {}, arrow);
    // Visibility alone would not do, as the menu could be shown before it is at its place. Both
    // have to hold at the same moment.
    return QTest::qWaitFor([menu, placed] { return menu->isVisible() && menu->pos() == placed; })
        && QTest::qWaitForWindowExposed(menu);
}

void TestAiSplitButton::forms_data()
{
    // An empty text stands for no button at all. A text with empty rows stands for a button
    // without a menu.
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("rowTexts");

    const QString two = splitSetting({summary, translation});
    QTest::newRow("switch off") << false << two << QString() << QStringList() << QStringList();
    QTest::newRow("nothing configured")
        << true << QString() << QString() << QStringList() << QStringList();
    // Each entry misses something else: the icon key, the name, the url. One gap is enough to drop
    // an entry, and with none left there is no button although the switch is on.
    QTest::newRow("no usable function") << true
                                        << splitSetting({{"A", "https://a.example", nullptr},
                                                         {"", "https://b.example", "ai_write"},
                                                         {"C", "", "ai_write"}})
                                        << QString() << QStringList() << QStringList();
    QTest::newRow("one function") << true << splitSetting({summary}) << QStringLiteral("AI summary")
                                  << QStringList() << QStringList();
    // The function on the button is repeated as the first row under a fixed object name. The later
    // rows take theirs from the icon: ai_translate gives arcpane_ai_translate_action.
    QTest::newRow("two functions")
        << true << two << QStringLiteral("AI summary")
        << QStringList{QStringLiteral("arcpane_split_btn_action"),
                       QStringLiteral("arcpane_ai_translate_action")}
        << QStringList{QStringLiteral("AI summary"), QStringLiteral("AI translation")};
    // The entry without url drops out, so the translation moves to the button and takes the fixed
    // first name. The summary, now second, is named after its icon.
    QTest::newRow("three, the first without url")
        << true << splitSetting({{"No page", nullptr, "ai_summary"}, translation, summary, writing})
        << QStringLiteral("AI translation")
        << QStringList{QStringLiteral("arcpane_split_btn_action"),
                       QStringLiteral("arcpane_ai_summary_action"),
                       QStringLiteral("arcpane_ai_write_action")}
        << QStringList{QStringLiteral("AI translation"), QStringLiteral("AI summary"),
                       QStringLiteral("AI writing")};
    // Dropped entries leave no gap: the writing function follows the summary directly.
    QTest::newRow("incomplete entries between")
        << true
        << splitSetting({summary, {"No icon", "https://x.example", nullptr}, {"", "", ""}, writing})
        << QStringLiteral("AI summary")
        << QStringList{QStringLiteral("arcpane_split_btn_action"),
                       QStringLiteral("arcpane_ai_write_action")}
        << QStringList{QStringLiteral("AI summary"), QStringLiteral("AI writing")};
}

void TestAiSplitButton::forms()
{
    QFETCH(bool, switchOn);
    QFETCH(QString, setting);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, rowTexts);
    panetest::setAiSwitch(switchOn);
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openPane(holder, setting);
    // Set back before the QVERIFY, which leaves the function when it fails; otherwise the switch
    // could stay off for the tests after this one.
    panetest::setAiSwitch(true);
    QVERIFY(pane);

    KLiteSplittingButton *button = aiButton(pane);
    const QList<QWidget *> tabBar = tabBarWidgets(pane);
    // Without the button its separator is missing too, so the extract buttons stand alone in the
    // row.
    if (text.isEmpty()) {
        QVERIFY(!button);
        QCOMPARE(tabBar.size(), 2);
        QCOMPARE(tabBar.first()->objectName(), QStringLiteral("arcpane_extract_select_btn"));
        return;
    }
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->height(), KLiteStyle::dpiScaledInt(24.0));
    QCOMPARE(button->iconSize(), KLiteStyle::dpiScaledSize(16, 16));
    // The button, a separator, then the extract buttons.
    QCOMPARE(tabBar.size(), 4);
    QCOMPARE(tabBar.at(0), button);
    QVERIFY(qobject_cast<KSeparatorLine *>(tabBar.at(1)));
    QCOMPARE(tabBar.at(2)->objectName(), QStringLiteral("arcpane_extract_select_btn"));

    KLiteMenu *menu = aiMenu(pane);
    // With one function there is nothing to choose from: no menu, no arrow area, and the theme
    // class of a plain button.
    if (rows.isEmpty()) {
        QVERIFY(!menu);
        QVERIFY(button->arrowRect().isNull());
        QCOMPARE(button->themeClass(), QStringLiteral("KPreviewFunctionButton"));
        panetest::saveScreenshot(pane, QStringLiteral("tab_bar_ai_button"));
        return;
    }
    QVERIFY(menu);
    QCOMPARE(button->menu(), menu);
    QVERIFY(!button->arrowRect().isNull());
    QCOMPARE(button->themeClass(), QStringLiteral("KPreviewSplittingBtn"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(menu->themeClass(), QStringLiteral("KPreviewMoreMenu"));
    QStringList names;
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        names << action->objectName();
        texts << action->text();
        QVERIFY(!action->icon().isNull());
    }
    // Both lists were filled in the menu's order, so the comparison covers the order of the rows
    // as well as their names.
    QCOMPARE(names, rows);
    QCOMPARE(texts, rowTexts);
    // Only one data row has three menu rows, so the picture is written once and not replaced by
    // another row's.
    if (rows.size() == 3)
        panetest::saveScreenshot(pane, QStringLiteral("tab_bar_ai_split_button"));
}

void TestAiSplitButton::pick_data()
{
    // An empty row stands for a click on the button itself, any other value for the object name of
    // the menu action to pick.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    const QString three = splitSetting({summary, translation, writing});
    QTest::newRow("plain button") << splitSetting({translation}) << QString()
                                  << QString::fromUtf8(translation.url)
                                  << QStringLiteral("AI translation");
    QTest::newRow("split button") << three << QString() << QString::fromUtf8(summary.url)
                                  << QStringLiteral("AI summary");
    QTest::newRow("first row") << three << QStringLiteral("arcpane_split_btn_action")
                               << QString::fromUtf8(summary.url) << QStringLiteral("AI summary");
    QTest::newRow("third row") << three << QStringLiteral("arcpane_ai_write_action")
                               << QString::fromUtf8(writing.url) << QStringLiteral("AI writing");
}

void TestAiSplitButton::pick()
{
    QFETCH(QString, setting);
    QFETCH(QString, row);
    QFETCH(QString, url);
    QFETCH(QString, name);
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openPane(holder, setting);
    QVERIFY(pane);
    KLiteSplittingButton *button = aiButton(pane);
    QVERIFY(button);

    // Counted after the pane has opened, so that only what the click adds is compared below.
    const int eventsBefore = usageActions().size();
    const int startsBefore = suite.records().size();
    if (row.isEmpty()) {
        // Close to the left edge, where a split button runs its function and does not open its
        // menu.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    } else {
        QVERIFY(openMenu(pane));
        KLiteMenu *menu = aiMenu(pane);
        QAction *action = menu->findChild<QAction *>(row);
        QVERIFY(action);
        // Ends the press that openMenu() left held, so that the click on the row below is a press
        // of its own.
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->arrowRect().center());
        const QPoint at = menu->actionGeometry(action).center();
        panetest::glidePointerTo(menu->mapToGlobal(at));
        // The menu follows the pointer through motion events. The click waits until they have made
        // this row the active one.
        QTRY_COMPARE(menu->activeAction(), action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!menu->isVisible());
    }
    // The started program writes its record in its own time, so the test waits for it before it
    // reads the list.
    QVERIFY(suite.waitForRecords(startsBefore + 1));
    QCOMPARE(usageActions().mid(eventsBefore), QStringList{name});
    const QList<QJsonObject> records = suite.records();
    // Exactly one more: a second start recorded by now fails here.
    QCOMPARE(records.size(), startsBefore + 1);
    QCOMPARE(recordProgram(records.last()), suite.program(QStringLiteral("tovi.exe")));
    QCOMPARE(recordArguments(records.last()),
             (QStringList{QStringLiteral("/meridian"), pageAddress(url),
                          QStringLiteral("/:showtofront")}));
}

void TestAiSplitButton::refusedUrl()
{
    QScopedPointer<PreviewWidget> holder;
    // Name, url and icon are all there, so the button appears; only the scheme of the address
    // differs from the other tests.
    PreviewWidget *pane
        = openPane(holder, splitSetting({{"Local page", "file:///etc/passwd", "ai_write"}}));
    QVERIFY(pane);
    const int eventsBefore = usageActions().size();
    const int launchesBefore = loggedLaunches().size();
    // Without a position the click goes to the centre. With one function the button has no arrow
    // there that could take it.
    QTest::mouseClick(aiButton(pane), Qt::LeftButton);
    // The event goes out; the page browser's check refuses the address.
    QCOMPARE(usageActions().mid(eventsBefore), QStringList{QStringLiteral("Local page")});
    QCOMPARE(loggedLaunches().size(), launchesBefore);
}

void TestAiSplitButton::menuPlacement()
{
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openPane(holder, splitSetting({summary, translation, writing}));
    QVERIFY(pane);
    // 39 design pixels left of and 15 above the button's bottom-left corner.
    QVERIFY(openMenu(pane));
    KLiteMenu *menu = aiMenu(pane);
    panetest::saveScreenshot({pane, menu}, QStringLiteral("tab_bar_ai_split_menu_open"));
    menu->close();
    // Releases the press that openMenu() left held.
    QTest::mouseRelease(aiButton(pane), Qt::LeftButton);
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestAiSplitButton>(argc, argv);
}

#include "tst_aisplitbutton.moc"
