#pragma once

// Manual-reset events (eventfd) and waits on them. Once set, an event stays signalled.

#include "wintypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// A manual-reset event, not signalled; 0 on failure.
HANDLE CreateEventW();
BOOL SetEvent(HANDLE event);

// WAIT_OBJECT_0 + the index of the first signalled event, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE *events, DWORD milliseconds);
DWORD WaitForSingleObject(HANDLE event, DWORD milliseconds);
