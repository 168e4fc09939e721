#pragma once

// Process environment variables. The C environment is never changed here: glibc's setenv and
// unsetenv may free what a reader on another thread walks (the C library reads TZ with every
// time conversion). The variables that this process sets or removes are kept in a locked
// table instead, which the get call reads before the inherited environment and which a started
// program receives merged into its environment (processEnvironment).

#include "wintypes.h"

#include <QProcessEnvironment>

// Copies the value and returns its length without the terminating zero; when the buffer is too
// small, returns the size needed including the zero. 0 when unset (or set to an empty value).
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);

// A null value removes the variable. FALSE for an empty name or one holding "=".
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);

namespace platform {

// The environment that a program started now inherits: the process's inherited environment
// with the variables set and removed through SetEnvironmentVariableW.
QProcessEnvironment processEnvironment();

} // namespace platform
