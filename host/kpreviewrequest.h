#pragma once

#include "wintypes.h"

#include <QString>

// One request of the pipe, checked against the protocol's rules.
struct KPreviewRequest
{
    enum Command { Dropped, Create, Close, Quit };

    // The request in the text of one pipe message; Dropped when it breaks a rule.
    static KPreviewRequest parse(const QString &text);

    Command command = Dropped;
    // CREATE: the Explorer parent window; CLOSE: the pane.
    HWND window = 0;
    // CREATE.
    QString filePath;
    // QUIT: empty unless the request gives it as a string.
    QString quitSource;
};
