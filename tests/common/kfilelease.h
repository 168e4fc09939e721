#pragma once

#include <QString>

#include <future>
#include <thread>

// A write lease on a file, held by a thread of its own: an open of the file waits until the
// lease is let go, and the holder learns of it. Stops a reader at a known point.
class KFileLease
{
public:
    explicit KFileLease(const QString &path);
    // Lets go.
    ~KFileLease();

    KFileLease(const KFileLease &) = delete;
    KFileLease &operator=(const KFileLease &) = delete;

    // False when the lease could not be taken.
    bool isHeld() const;
    // Waits until an open of the file waits for the lease.
    void waitForOpen();
    // Lets the waiting open, and every later one, go.
    void release();

private:
    void hold(const QString &path, std::promise<bool> taken);

    std::promise<void> m_opened;
    std::promise<void> m_release;
    bool m_held = false;
    bool m_released = false;
    std::thread m_holder;
};
