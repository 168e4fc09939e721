#pragma once

// The current user's registry as a file-backed store: $ARCPANE_HOME/registry.json
// (ARCPANE_HOME defaults to $XDG_DATA_HOME/arcpane, or ~/.local/share/arcpane).
// Key paths and value names are matched without regard to case; every value keeps its type
// and its bytes.

#include "wintypes.h"

#include <QString>

using HKEY = quintptr;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_REGISTRY_CORRUPT = 1015;

// Creates the key when missing and stores the value; a store file that cannot be read is left
// as it is (ERROR_REGISTRY_CORRUPT).
LONG RegSetKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD type, const void *data,
                     DWORD size);

// Reads a value: type and size are written when given; with a null data only the size is
// answered; a buffer smaller than the value gives ERROR_MORE_DATA and the size needed.
LONG RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD *type, void *data,
                  DWORD *size);

namespace platform {

// The store's file.
QString registryFile();

} // namespace platform
