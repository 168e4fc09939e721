#include "panetestsupport.h"

#include "karchivelisting.h"
#include "kfilelease.h"
#include "klitelabel.h"
#include "kliteprogressring.h"
#include "kpreviewtreeview.h"
#include "previewwidget.h"

#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using panetest::usageActions;

// The listing on the pool thread: its result reaching the pane, and cancel-and-wait when
// a pane goes while its listing runs.
class TestPaneLoading : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void closedAfterListing();
    void cancelDuringListing();
    void twoPanes();
    void closedBeforeListingStarts();
    void ringTurnsWhileListing();

private:
    QStringList actionsSince(int count) const
    {
        return usageActions().mid(count);
    }

    QTemporaryDir dir;
    QString smallPath;
    QString largePath;
};

void TestPaneLoading::initTestCase()
{
    QVERIFY(dir.isValid());
    smallPath = dir.filePath(QStringLiteral("small.zip"));
    QVERIFY(panetest::writeZip(
        smallPath, {{QStringLiteral("a/b.txt"), false}, {QStringLiteral("c.txt"), false}}));
    QVector<panetest::Entry> many;
    for (int i = 0; i < 200000; ++i)
        many.append({QStringLiteral("data/part%1/file%2.bin").arg(i % 100).arg(i), false});
    largePath = dir.filePath(QStringLiteral("large.zip"));
    QVERIFY(panetest::writeZip(largePath, many));
}

void TestPaneLoading::closedAfterListing()
{
    const int before = usageActions().size();
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(smallPath, 0));
    QTRY_VERIFY_WITH_TIMEOUT(pane->findChild<KPreviewTreeView *>(), 30000);
    pane.reset();
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("expand"),
                          QStringLiteral("preview_success")}));
}

void TestPaneLoading::cancelDuringListing()
{
    // The listing waits to open the archive until the lease is let go, which happens only
    // once the closing pane has set the cancel flag.
    const int before = usageActions().size();
    KFileLease lease(smallPath);
    QVERIFY(lease.isHeld());
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(smallPath, 0));
    const auto unblock = qScopeGuard([&lease] { lease.release(); });
    pane->resize(420, 560);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane.data()));
    lease.waitForOpen();
    panetest::saveScreenshot(pane.data(), QStringLiteral("loading_page"));
    QCOMPARE(panetest::currentPage(pane.data())->findChild<KLiteLabel *>()->text(),
             QStringLiteral("Loading, please wait ..."));

    KArchiveListing *listing = pane->findChild<KArchiveListing *>();
    QVERIFY(listing);
    std::thread letGo([&lease, listing] {
        while (!listing->isCancelled())
            std::this_thread::yield();
        lease.release();
    });
    // The pane's wait ends after the thread's last look at the listing, which goes later.
    connect(listing, &QObject::destroyed, [&letGo] { letGo.join(); });
    pane.reset();
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("preview_cancel")}));
    // The result queued before the wait ended is dropped with the pane.
    QCoreApplication::processEvents();
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("preview_cancel")}));
}

void TestPaneLoading::twoPanes()
{
    // One listing thread each, so that the short listing never waits for the long one.
    const int before = usageActions().size();
    QScopedPointer<PreviewWidget> cancelled(new PreviewWidget(largePath, 0));
    QScopedPointer<PreviewWidget> listed(new PreviewWidget(smallPath, 0));
    QTRY_VERIFY_WITH_TIMEOUT(listed->findChild<KPreviewTreeView *>(), 30000);
    QVERIFY(!cancelled->findChild<KPreviewTreeView *>());
    cancelled.reset();
    QCOMPARE(
        actionsSince(before),
        (QStringList{QStringLiteral("loading"), QStringLiteral("loading"), QStringLiteral("expand"),
                     QStringLiteral("preview_success"), QStringLiteral("preview_cancel")}));
}

void TestPaneLoading::closedBeforeListingStarts()
{
    // Both listing threads are busy with the two older panes, so the newest pane's listing
    // waits; closing that pane takes it back instead of waiting for a thread.
    const int before = usageActions().size();
    QScopedPointer<PreviewWidget> first(new PreviewWidget(largePath, 0));
    QScopedPointer<PreviewWidget> second(new PreviewWidget(largePath, 0));
    QScopedPointer<PreviewWidget> waiting(new PreviewWidget(smallPath, 0));
    waiting.reset();
    // A result that came while the close waited would show now.
    QCoreApplication::processEvents();
    QVERIFY(!first->findChild<KPreviewTreeView *>());
    QVERIFY(!second->findChild<KPreviewTreeView *>());
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("loading"),
                          QStringLiteral("loading"), QStringLiteral("preview_cancel")}));
    first.reset();
    second.reset();
    QTest::qWait(200);
    QCOMPARE(actionsSince(before).count(QStringLiteral("preview_success")), 0);
}

void TestPaneLoading::ringTurnsWhileListing()
{
    // Two panes hold both listing threads, waiting to open their leased archives; the third
    // pane's listing waits for a thread.
    QTemporaryDir leased;
    QStringList paths;
    for (const QString &name : {QStringLiteral("first.zip"), QStringLiteral("second.zip")}) {
        paths.append(leased.filePath(name));
        QVERIFY(QFile::copy(smallPath, paths.last()));
    }
    KFileLease firstLease(paths[0]);
    KFileLease secondLease(paths[1]);
    QVERIFY(firstLease.isHeld() && secondLease.isHeld());
    QScopedPointer<PreviewWidget> first(new PreviewWidget(paths[0], 0));
    firstLease.waitForOpen();
    QScopedPointer<PreviewWidget> second(new PreviewWidget(paths[1], 0));
    secondLease.waitForOpen();
    QScopedPointer<PreviewWidget> waiting(new PreviewWidget(smallPath, 0));
    // A pane that goes waits for its listing.
    const auto letGo = qScopeGuard([&] {
        firstLease.release();
        secondLease.release();
    });
    for (PreviewWidget *pane : {first.data(), waiting.data()}) {
        pane->resize(420, 560);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane));
    }

    const auto ring = [](PreviewWidget *pane) {
        return pane->findChild<KLiteProgressRing *>();
    };
    QTRY_VERIFY(ring(first.data())->isAnimating());
    QVERIFY(!ring(waiting.data())->isAnimating());
    panetest::saveScreenshot(waiting.data(), QStringLiteral("loading_page_waiting"));

    firstLease.release();
    secondLease.release();
    QTRY_VERIFY_WITH_TIMEOUT(waiting->findChild<KPreviewTreeView *>(), 30000);
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestPaneLoading>(argc, argv);
}

#include "tst_paneloading.moc"
