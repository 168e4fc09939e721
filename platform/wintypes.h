#pragma once

// The Windows types and constants that the host and the pane use, mapped onto X11 and POSIX.
// Window handles are X window ids (32 bits); HWND 0 is "no window".

#include <QtGlobal>

using BOOL = int;
using UINT = quint32;
using DWORD = quint32;
using LONG = qint32;
using WPARAM = quint64;
using LPARAM = qint64;
using HWND = quint32;
using HANDLE = qintptr; // a file descriptor
using HINSTANCE = void *;
using HMODULE = void *;
using WCHAR = char16_t;
using LPWSTR = WCHAR *;
using LPCWSTR = const WCHAR *;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr HANDLE INVALID_HANDLE_VALUE = -1;
constexpr DWORD MAX_PATH = 260;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_USER = 0x0400;

// A posted window message as the receiving window sees it.
struct MSG
{
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
