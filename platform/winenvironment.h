#pragma once

// Process environment variables, through Qt's locked environment functions.

#include "wintypes.h"

// Copies the value and returns its length without the terminating zero; when the buffer is too
// small, returns the size needed including the zero. 0 when unset (or set to an empty value).
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);

// A null value removes the variable. FALSE for an empty name or one holding "=".
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
