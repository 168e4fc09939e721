#pragma once

#include <QFuture>
#include <QFutureInterface>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed number of threads that run tasks, the newest waiting task first. A task that has not
// started can be taken back and then never runs. A task's future runs from start() until the
// task has run or has been taken back.
class KTaskPool
{
public:
    explicit KTaskPool(int threadCount);
    // Drops the waiting tasks and waits for the running ones.
    ~KTaskPool();

    KTaskPool(const KTaskPool &) = delete;
    KTaskPool &operator=(const KTaskPool &) = delete;

    QFuture<void> start(std::function<void()> task);
    // False when the task has started already, or is not this pool's.
    bool tryTake(const QFuture<void> &future);

private:
    struct Task
    {
        std::function<void()> run;
        QFutureInterface<void> future;
    };

    void work();
    static void drop(Task &task);

    std::mutex mutex;
    std::condition_variable wake;
    // Newest first.
    std::deque<Task> waiting;
    bool stopping = false;
    std::vector<std::thread> threads;
};
