// arcpane-launch: the suite launcher's way of starting the host. Loads the module, calls its
// EntryPoint with the remaining arguments joined into one command line (Windows quoting, UTF-16)
// and exits with EntryPoint's result.
// Usage: arcpane-launch MODULE [ARGS...]

#include "widestring.h"
#include "wincommandline.h"
#include "wintypes.h"

#include <QStringList>
#include <cstdio>
#include <dlfcn.h>
#include <string>

using EntryPointFunction = int (*)(HWND, HINSTANCE, LPWSTR, int);

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: arcpane-launch MODULE [ARGS...]\n", stderr);
        return 2;
    }
    void *module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "arcpane-launch: %s\n", dlerror());
        return 2;
    }
    const auto entryPoint = reinterpret_cast<EntryPointFunction>(dlsym(module, "EntryPoint"));
    if (!entryPoint) {
        std::fprintf(stderr, "arcpane-launch: %s has no EntryPoint\n", argv[1]);
        return 2;
    }
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::u16string commandLine = platform::toWide(platform::joinCommandLine(arguments));
    constexpr int showNormal = 1;
    return entryPoint(0, nullptr, commandLine.data(), showNormal);
}
