#include "winevent.h"

#include "winhandle.h"

#include <QVarLengthArray>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

HANDLE CreateEventW()
{
    const int fd = platform::handleDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    return fd < 0 ? 0 : fd;
}

BOOL SetEvent(HANDLE event)
{
    const std::uint64_t one = 1;
    return ::write(int(event), &one, sizeof one) == sizeof one || errno == EAGAIN;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE *events, DWORD milliseconds)
{
    QVarLengthArray<pollfd, 4> fds;
    for (DWORD i = 0; i < count; ++i)
        fds.append(pollfd{int(events[i]), POLLIN, 0});
    const int timeout = milliseconds == INFINITE ? -1 : int(qMin<DWORD>(milliseconds, INT_MAX));
    int ready;
    do {
        ready = ::poll(fds.data(), nfds_t(fds.size()), timeout);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return WAIT_FAILED;
    for (DWORD i = 0; i < count; ++i) {
        if (fds[int(i)].revents & POLLNVAL)
            return WAIT_FAILED;
        if (fds[int(i)].revents & POLLIN)
            return WAIT_OBJECT_0 + i;
    }
    return WAIT_TIMEOUT;
}

DWORD WaitForSingleObject(HANDLE event, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &event, milliseconds);
}
