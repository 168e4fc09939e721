#pragma once

// The process command line and its splitting and joining with the Windows rules.

#include "wintypes.h"

#include <QString>
#include <QStringList>

// The process's arguments joined with the Windows quoting rules; valid for the process's life.
LPCWSTR GetCommandLineW();

// Splits a command line as Windows does: the first token is the program (up to the next quote
// when quoted, else up to white space); in the others 2n backslashes before a quote give n
// backslashes and the quote opens or closes quoting, 2n+1 give n and a literal quote, a quote
// right after a quote inside quotes is literal and ends the quoting. An empty text gives the
// executable's path. The result is one block to be released with LocalFree; null on failure.
LPWSTR *CommandLineToArgvW(LPCWSTR cmdLine, int *numArgs);

// Releases a block of CommandLineToArgvW; returns null.
void *LocalFree(void *block);

namespace platform {

// Joins the arguments so that CommandLineToArgvW gives them back. The first is the program,
// which has no escapes: when it must be quoted (blanks, a leading quote) its quotes are left out.
QString joinCommandLine(const QStringList &arguments);

} // namespace platform
