/*
 * Worker threads take tasks from the front of one deque, where start() puts new ones, so the
 * newest runs first. The mutex guards the deque and the stopping flag; tasks are run and dropped
 * outside it. A task leaves the deque under the lock, so it is either run by work() or ended by
 * drop(), not both.
 */
#include "ktaskpool.h"

#include <algorithm>

KTaskPool::KTaskPool(int threadCount)
{
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back(&KTaskPool::work, this);
}

KTaskPool::~KTaskPool()
{
    std::deque<Task> dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Emptied under the lock, so each worker finds nothing left and returns after its current
        // task.
        dropped.swap(waiting);
    }
    wake.notify_all();
    for (Task &task : dropped)
        drop(task);
    for (std::thread &thread : threads)
        thread.join();
}

QFuture<void> KTaskPool::start(std::function<void()> task)
{
    Task queued{std::move(task), QFutureInterface<void>()};
    queued.future.reportStarted();
    const QFuture<void> future = queued.future.future();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        waiting.push_front(std::move(queued));
    }
    wake.notify_one();
    return future;
}

bool KTaskPool::tryTake(const QFuture<void> &future)
{
    Task taken;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto it = std::find_if(waiting.begin(), waiting.end(), [&future](Task &task) {
            return task.future.future() == future;
        });
        if (it == waiting.end())
            return false;
        taken = std::move(*it);
        waiting.erase(it);
    }
    drop(taken);
    return true;
}

void KTaskPool::work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty())
            return;
        Task task = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        task.run();
        // Releases what the task captured before anyone waiting on the future wakes.
        task.run = nullptr;
        task.future.reportFinished();
        lock.lock();
    }
}

void KTaskPool::drop(Task &task)
{
    task.run = nullptr;
    task.future.reportCanceled();
    // Cancelling alone does not end the future; without this a waiter would block.
    task.future.reportFinished();
}
