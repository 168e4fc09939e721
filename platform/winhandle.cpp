#include "winhandle.h"

#include "winpipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace {
thread_local DWORD lastError = 0;
}

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

BOOL CloseHandle(HANDLE handle)
{
    if (handle < 0)
        return FALSE;
    if (platform::closePipeInstance(handle))
        return TRUE;
    return ::close(int(handle)) == 0;
}

namespace platform {

int handleDescriptor(int fd)
{
    if (fd != 0)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
    ::close(fd);
    return moved;
}

} // namespace platform
