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

namespace {

// Closes the pane while its listing waits for the lease, which goes once the close has set
// the cancel flag: the close waits for the running listing. False without a listing.
bool closeWhileHeld(QScopedPointer<PreviewWidget> &pane, KFileLease &lease)
{
    KArchiveListing *listing = pane->findChild<KArchiveListing *>();
    if (!listing)
        return false;
    std::thread letGo([&lease, listing] {
        while (!listing->isCancelled())
            std::this_thread::yield();
        lease.release();
    });
    // The pane's wait ends after the thread's last look at the listing, which goes later.
    QObject::connect(listing, &QObject::destroyed, [&letGo] { letGo.join(); });
    pane.reset();
    return true;
}

} // namespace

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
    QString copyOfSmall(const QString &name) const;

    QTemporaryDir dir;
    QString smallPath;
};

void TestPaneLoading::initTestCase()
{
    QVERIFY(dir.isValid());
    smallPath = dir.filePath(QStringLiteral("small.zip"));
    QVERIFY(panetest::writeZip(
        smallPath, {{QStringLiteral("a/b.txt"), false}, {QStringLiteral("c.txt"), false}}));
}

// A copy of the small archive, for a lease of its own: a write lease is refused while any other
// open of its file stands.
QString TestPaneLoading::copyOfSmall(const QString &name) const
{
    const QString path = dir.filePath(name);
    QFile::copy(smallPath, path);
    return path;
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
    QVERIFY(closeWhileHeld(pane, lease));
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("preview_cancel")}));
    // The result queued before the wait ended is dropped with the pane.
    QCoreApplication::processEvents();
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("preview_cancel")}));
}

void TestPaneLoading::twoPanes()
{
    // One listing thread each, so that the short listing never waits for the one held by the
    // lease.
    const QString heldPath = copyOfSmall(QStringLiteral("held.zip"));
    KFileLease lease(heldPath);
    QVERIFY(lease.isHeld());
    const int before = usageActions().size();
    QScopedPointer<PreviewWidget> cancelled(new PreviewWidget(heldPath, 0));
    const auto unblock = qScopeGuard([&lease] { lease.release(); });
    lease.waitForOpen();
    QScopedPointer<PreviewWidget> listed(new PreviewWidget(smallPath, 0));
    QTRY_VERIFY_WITH_TIMEOUT(listed->findChild<KPreviewTreeView *>(), 30000);
    QVERIFY(!cancelled->findChild<KPreviewTreeView *>());
    QVERIFY(closeWhileHeld(cancelled, lease));
    QCOMPARE(
        actionsSince(before),
        (QStringList{QStringLiteral("loading"), QStringLiteral("loading"), QStringLiteral("expand"),
                     QStringLiteral("preview_success"), QStringLiteral("preview_cancel")}));
}

void TestPaneLoading::closedBeforeListingStarts()
{
    // Both listing threads wait to open the two older panes' leased archives, so the newest
    // pane's listing waits; closing that pane takes it back instead of waiting for a thread.
    const QString firstPath = copyOfSmall(QStringLiteral("older.zip"));
    const QString secondPath = copyOfSmall(QStringLiteral("old.zip"));
    KFileLease firstLease(firstPath);
    KFileLease secondLease(secondPath);
    QVERIFY(firstLease.isHeld() && secondLease.isHeld());
    const int before = usageActions().size();
    QScopedPointer<PreviewWidget> first(new PreviewWidget(firstPath, 0));
    firstLease.waitForOpen();
    QScopedPointer<PreviewWidget> second(new PreviewWidget(secondPath, 0));
    secondLease.waitForOpen();
    const auto unblock = qScopeGuard([&] {
        firstLease.release();
        secondLease.release();
    });
    QScopedPointer<PreviewWidget> waiting(new PreviewWidget(smallPath, 0));
    waiting.reset();
    // A close that waited for a thread would have waited for the kernel to break a lease; the
    // result that came then would show now.
    QCoreApplication::processEvents();
    QVERIFY(!first->findChild<KPreviewTreeView *>());
    QVERIFY(!second->findChild<KPreviewTreeView *>());
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("loading"),
                          QStringLiteral("loading"), QStringLiteral("preview_cancel")}));
    QVERIFY(closeWhileHeld(first, firstLease));
    QVERIFY(closeWhileHeld(second, secondLease));
    // The results queued before the closes' waits ended are dropped with the panes.
    QCoreApplication::processEvents();
    QCOMPARE(actionsSince(before).count(QStringLiteral("preview_success")), 0);
}

void TestPaneLoading::ringTurnsWhileListing()
{
    // Two panes hold both listing threads, waiting to open their leased archives; the third
    // pane's listing waits for a thread.
    const QStringList paths{copyOfSmall(QStringLiteral("first.zip")),
                            copyOfSmall(QStringLiteral("second.zip"))};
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
