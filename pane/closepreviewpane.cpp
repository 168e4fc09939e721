#include "closepreviewpane.h"

#include "widestring.h"
#include "winregistry.h"
#include "winwindow.h"

namespace {

constexpr int ancestorsTested = 6;
constexpr WPARAM keyP = 0x50;
constexpr WPARAM charP = 0x70;
constexpr LPARAM altHeld = 0x20000000;

void storePreviewPaneClosed()
{
    static const unsigned char closed[8] = {2, 0, 0, 0, 2, 0, 0, 0};
    RegSetKeyValueW(HKEY_CURRENT_USER,
                    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Modules\\"
                    u"GlobalSettings\\DetailsContainer",
                    u"DetailsContainer", REG_BINARY, closed, sizeof closed);
}

bool isViewWindow(HWND window)
{
    WCHAR className[MAX_PATH] = {};
    GetClassNameW(window, className, MAX_PATH);
    return platform::fromWide(className) == QLatin1String("DirectUIHWND");
}

// The window itself is not tested; its first to sixth ancestors are.
HWND viewWindowAbove(HWND window)
{
    for (int step = 0; step < ancestorsTested && window; ++step) {
        window = GetParent(window);
        if (isViewWindow(window))
            return window;
    }
    return 0;
}

} // namespace

void closeExplorerPreviewPane(HWND parentWindow)
{
    storePreviewPaneClosed();
    const HWND view = viewWindowAbove(parentWindow);
    if (!view)
        return;
    SetFocus(view);
    PostMessageA(view, WM_SYSKEYDOWN, keyP, altHeld);
    PostMessageA(view, WM_CHAR, charP, 0);
    PostMessageA(view, WM_SYSKEYUP, keyP, altHeld);
}
