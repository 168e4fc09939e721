#pragma once

#include "wintypes.h"

// Closes the file manager's preview pane the way the user does with Alt+P: stores the
// file manager's setting that keeps it closed, then gives the focus to the file manager's view
// window ("DirectUIHWND", among the first six ancestors of parentWindow) and posts it the key
// messages of Alt+P. Without such a window only the setting is written.
void closeExplorerPreviewPane(HWND parentWindow);
