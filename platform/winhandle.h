#pragma once

// Handles of kernel objects (events, pipes, mutexes: file descriptors underneath) and the
// calling thread's last error.

#include "wintypes.h"

constexpr DWORD ERROR_BROKEN_PIPE = 109;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_PIPE_BUSY = 231;
constexpr DWORD ERROR_OPERATION_ABORTED = 995;
constexpr DWORD ERROR_TIMEOUT = 1460;

DWORD GetLastError();
void SetLastError(DWORD error);

// Closes an event, a mutex or either end of a pipe.
BOOL CloseHandle(HANDLE handle);

namespace platform {

// The descriptor as a handle. 0 reads as "no handle", so descriptor 0 (free when the process
// was started with its standard input closed) is moved to a higher number; -1 stays -1, and
// so does a descriptor that cannot be moved (it is closed).
int handleDescriptor(int fd);

} // namespace platform
