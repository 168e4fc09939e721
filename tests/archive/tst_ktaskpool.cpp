#include "karchivetree.h"
#include "ktaskpool.h"
#include "listingthreads.h"

#include <QtTest>

#include <future>
#include <memory>
#include <mutex>

// The listing threads: the newest waiting task first, a task taken back never runs, waiting
// tasks dropped with the pool, and trees freed on a thread of their own.
class TestKTaskPool : public QObject
{
    Q_OBJECT
private slots:
    void newestFirst();
    void takenBackNeverRuns();
    void startedCannotBeTakenBack();
    void droppedWithThePool();
    void treeReleasedInBackground();
};

namespace {

// A task that holds its thread until open() is called. Made before the pool, so that the
// pool has ended its threads when the gate goes.
class Gate
{
public:
    std::function<void()> task()
    {
        return [this] {
            entered.set_value();
            opened.wait();
        };
    }
    void waitUntilEntered()
    {
        entered.get_future().wait();
    }
    void open()
    {
        opening.set_value();
    }

private:
    std::promise<void> entered;
    std::promise<void> opening;
    std::shared_future<void> opened = opening.get_future().share();
};

} // namespace

void TestKTaskPool::newestFirst()
{
    Gate gate;
    KTaskPool pool(1);
    const QFuture<void> held = pool.start(gate.task());
    gate.waitUntilEntered();

    std::mutex mutex;
    QVector<int> order;
    QVector<QFuture<void>> futures;
    for (int i = 1; i <= 3; ++i) {
        futures.append(pool.start([&mutex, &order, i] {
            const std::lock_guard<std::mutex> lock(mutex);
            order.append(i);
        }));
    }
    for (const QFuture<void> &future : qAsConst(futures))
        QVERIFY(future.isRunning());
    gate.open();
    for (QFuture<void> &future : futures)
        future.waitForFinished();
    const std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(order, (QVector<int>{3, 2, 1}));
}

void TestKTaskPool::takenBackNeverRuns()
{
    Gate gate;
    KTaskPool pool(1);
    pool.start(gate.task());
    gate.waitUntilEntered();

    std::atomic<bool> ran{false};
    QFuture<void> taken = pool.start([&ran] { ran = true; });
    QVERIFY(pool.tryTake(taken));
    QVERIFY(taken.isFinished());
    QVERIFY(taken.isCanceled());
    QVERIFY(!pool.tryTake(taken));

    gate.open();
    // The one thread runs the next task only after it would have run the taken one.
    pool.start([] {}).waitForFinished();
    QVERIFY(!ran);
}

void TestKTaskPool::startedCannotBeTakenBack()
{
    Gate gate;
    KTaskPool pool(1);
    QFuture<void> running = pool.start(gate.task());
    gate.waitUntilEntered();
    QVERIFY(!pool.tryTake(running));
    QVERIFY(running.isRunning());
    gate.open();
    running.waitForFinished();
    QVERIFY(!running.isCanceled());
    QVERIFY(!pool.tryTake(running));
}

void TestKTaskPool::droppedWithThePool()
{
    Gate gate;
    auto pool = std::make_unique<KTaskPool>(1);
    const QFuture<void> held = pool->start(gate.task());
    gate.waitUntilEntered();
    std::atomic<bool> ran{false};
    const QFuture<void> dropped = pool->start([&ran] { ran = true; });

    // The pool's destructor drops the waiting task, then waits for the held one.
    std::thread destroyer([&pool] { pool.reset(); });
    QTRY_VERIFY(dropped.isFinished());
    QVERIFY(dropped.isCanceled());
    QVERIFY(held.isRunning());
    gate.open();
    destroyer.join();
    QVERIFY(held.isFinished());
    QVERIFY(!ran);
}

void TestKTaskPool::treeReleasedInBackground()
{
    auto tree = QSharedPointer<KArchiveTree>::create(QStringLiteral("/tmp/a.zip"));
    for (int i = 0; i < 1000; ++i)
        tree->addPath(QStringLiteral("d%1/f%2").arg(i % 10).arg(i), false);
    const QWeakPointer<KArchiveTreeNode> root = tree->root;
    releaseInBackground(std::move(tree));
    QTRY_VERIFY(root.isNull());
}

QTEST_GUILESS_MAIN(TestKTaskPool)

#include "tst_ktaskpool.moc"
