#pragma once

// Module look-up through the dynamic linker.

#include "wintypes.h"

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;

// Finds the loaded module (executable or shared library) that holds address. Only the
// look-up by address is supported; the module's reference count is never changed.
BOOL GetModuleHandleExA(DWORD flags, const void *address, HMODULE *module);

// Copies the module's absolute file path (a null module: the executable), zero-terminated;
// returns its length, or size when it was cut to size - 1 characters; 0 on failure. Folders
// are separated by "/".
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
