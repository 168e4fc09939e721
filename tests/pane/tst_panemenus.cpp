#include "panetestsupport.h"

#include "klitebutton.h"
#include "klitemenu.h"
#include "klitestyle.h"
#include "previewwidget.h"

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

} // namespace

// The More menu: its look, its rows and their names in every language.
class PaneMenusTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void moreMenu_data();
    void moreMenu();

private:
    PreviewWidget *openShownPane(QScopedPointer<PreviewWidget> &holder);

    QTemporaryDir dir;
    QString archivePath;
};

void PaneMenusTest::initTestCase()
{
    QVERIFY(dir.isValid());
    archivePath = dir.filePath(QStringLiteral("menus.zip"));
    QVERIFY(panetest::writeZip(archivePath, {{QStringLiteral("a.txt"), false}}));
}

PreviewWidget *PaneMenusTest::openShownPane(QScopedPointer<PreviewWidget> &holder)
{
    holder.reset(new PreviewWidget(archivePath, 0));
    if (!panetest::waitForTreePage(holder.data()))
        return nullptr;
    holder->resize(420, 320);
    holder->show();
    return QTest::qWaitForWindowExposed(holder.data()) ? holder.data() : nullptr;
}

void PaneMenusTest::moreMenu_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("en") << false
                        << QStringList{"Problem feedback", "Close preview pane", "Disable arcpane"};
    QTest::newRow("de") << true
                        << QStringList{"Problem melden", "Vorschaufenster schließen",
                                       "arcpane deaktivieren"};
}

void PaneMenusTest::moreMenu()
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
    const int below = int(KLiteStyle::dpiScaled(4.0));
    QCOMPARE(seenAt, more->mapToGlobal(QPoint(0, more->height() - 1 + below)));
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<PaneMenusTest>(argc, argv);
}

#include "tst_panemenus.moc"
