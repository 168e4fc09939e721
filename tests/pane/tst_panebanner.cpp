#include "panetestsupport.h"

#include "kpreviewbottombanner.h"
#include "kpreviewtreeview.h"
#include "previewwidget.h"
#include "vrx/dirs.h"

#include <QBoxLayout>
#include <QScopedPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The tree page holds the promotion banner only under its remote switch, as its last row,
// centred between two stretches.
class TestPaneBanner : public QObject
{
    Q_OBJECT
private slots:
    void bannerRow_data();
    void bannerRow();
};

void TestPaneBanner::bannerRow_data()
{
    QTest::addColumn<QVariant>("switchValue");
    QTest::addColumn<bool>("banner");
    QTest::newRow("on") << QVariant("true") << true;
    QTest::newRow("off") << QVariant("false") << false;
    QTest::newRow("unset") << QVariant() << false;
}

void TestPaneBanner::bannerRow()
{
    QFETCH(QVariant, switchValue);
    QFETCH(bool, banner);
    {
        QSettings remote(vrx::dirs::settingsFile("remote.ini"), QSettings::IniFormat);
        remote.remove("ArcPaneMode/showCorvelBanner");
        if (switchValue.isValid())
            remote.setValue("ArcPaneMode/showCorvelBanner", switchValue);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zip");
    QVERIFY(panetest::writeZip(path, {{"a.txt", false}}));
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(path, 0));
    QTRY_VERIFY_WITH_TIMEOUT(pane->findChild<KPreviewTreeView *>(), 20000);
    auto *found = pane->findChild<KPreviewBottomBanner *>();
    QCOMPARE(found != nullptr, banner);
    if (!banner)
        return;
    QVERIFY(!found->isVisible());
    auto *page = qobject_cast<QVBoxLayout *>(panetest::currentPage(pane.data())->layout());
    QVERIFY(page);
    auto *row = qobject_cast<QHBoxLayout *>(page->itemAt(page->count() - 1)->layout());
    QVERIFY(row);
    QCOMPARE(row->count(), 3);
    QVERIFY(row->itemAt(0)->spacerItem());
    QCOMPARE(row->itemAt(1)->widget(), found);
    QCOMPARE(row->stretch(1), 1);
    QVERIFY(row->itemAt(2)->spacerItem());
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestPaneBanner>(argc, argv);
}
#include "tst_panebanner.moc"
