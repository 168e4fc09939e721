#include "winhandle.h"

#include "winpipe.h"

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
