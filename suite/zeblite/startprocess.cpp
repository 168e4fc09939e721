#include "startprocess.h"

#include "vrx/kprocess.h"
#include "widestring.h"
#include "wincommandline.h"

#include <QStringList>

namespace zeblite {
namespace {

// The arguments of argLine; a placeholder program token keeps the program rules off them.
QStringList splitArguments(const QString &argLine)
{
    const std::u16string line = platform::toWide(QStringLiteral("x ") + argLine);
    int count = 0;
    LPWSTR *tokens = CommandLineToArgvW(line.c_str(), &count);
    QStringList arguments;
    for (int i = 1; tokens && i < count; ++i)
        arguments << platform::fromWide(tokens[i]);
    LocalFree(tokens);
    return arguments;
}

} // namespace

bool startProcess(const QString &exe, const QString &argLine)
{
    return vrx::vardo::KProcess::StartDetach(exe, splitArguments(argLine), QString(), nullptr);
}

} // namespace zeblite
