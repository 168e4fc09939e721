#include "vrx/kapparguments.h"

#include "widestring.h"
#include "wincommandline.h"

namespace vrx {

KAppArguments::KAppArguments(LPCWSTR commandLine)
{
    int count = 0;
    LPWSTR *tokens = CommandLineToArgvW(commandLine ? commandLine : u"", &count);
    for (int i = 0; tokens && i < count; ++i)
        m_storage << platform::fromWide(tokens[i]).toLocal8Bit();
    LocalFree(tokens);
    for (QByteArray &argument : m_storage)
        m_argv.push_back(argument.data());
    m_argc = int(m_storage.size());
    m_argv.push_back(nullptr);
}

int &KAppArguments::argc()
{
    return m_argc;
}

char **KAppArguments::argv()
{
    return m_argv.data();
}

} // namespace vrx
