#pragma once

// Machine-wide named mutexes as flock'd lock files.
//
// "Global\NAME" is the file NAME.lock in the lock folder: $ARCPANE_LOCK_DIR, /tmp when unset.
// The file is locked when the mutex is created and stays locked until the handle is closed or
// the process ends; there is no separate wait or release.

#include "wintypes.h"

#include <QString>

// The held mutex; 0 when another process holds it (ERROR_ALREADY_EXISTS: unlike Windows, no
// handle is returned then) or when the lock file cannot be opened. The security attributes and
// the initial owner are not used.
HANDLE CreateMutexA(void *securityAttributes, BOOL initialOwner, const char *name);

namespace platform {

// The lock file of the mutex name; empty for a name that cannot be a file name.
QString mutexLockPath(const QString &mutexName);

} // namespace platform
