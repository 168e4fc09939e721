/*
 * Holds a write lease on a file from a separate thread that sleeps until the kernel signals a
 * conflicting open. The constructor blocks until that thread reports whether it got the lease;
 * from then on two promises carry the open and the release between the threads.
 */
#include "kfilelease.h"

#include <QFile>

#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

int breakSignal()
{
    return SIGRTMIN;
}

} // namespace

KFileLease::KFileLease(const QString &path)
{
    std::promise<bool> taken;
    std::future<bool> result = taken.get_future();
    m_holder = std::thread(&KFileLease::hold, this, path, std::move(taken));
    m_held = result.get();
}

KFileLease::~KFileLease()
{
    release();
    m_holder.join();
}

bool KFileLease::isHeld() const
{
    return m_held;
}

void KFileLease::waitForOpen()
{
    // The future can be fetched once, so a second call throws; release() ends this wait too.
    m_opened.get_future().wait();
}

void KFileLease::release()
{
    if (m_released)
        return;
    m_released = true;
    m_release.set_value();
    // Wakes a holder that no open has woken.
    pthread_kill(m_holder.native_handle(), breakSignal());
}

void KFileLease::hold(const QString &path, std::promise<bool> taken)
{
    // The break comes as a signal to this thread only; it waits for it.
    sigset_t breaks;
    sigemptyset(&breaks);
    sigaddset(&breaks, breakSignal());
    // Blocked before the lease is taken, so the signal stays pending until sigwaitinfo() instead
    // of ending the process.
    pthread_sigmask(SIG_BLOCK, &breaks, nullptr);
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const f_owner_ex owner{F_OWNER_TID, pid_t(gettid())};
    const bool held = fd >= 0 && fcntl(fd, F_SETOWN_EX, &owner) == 0
        && fcntl(fd, F_SETSIG, breakSignal()) == 0 && fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
    taken.set_value(held);
    if (held) {
        siginfo_t info{};
        sigwaitinfo(&breaks, &info);
        m_opened.set_value();
        m_release.get_future().wait();
        fcntl(fd, F_SETLEASE, F_UNLCK);
    }
    if (fd >= 0)
        close(fd);
}
