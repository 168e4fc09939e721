#include "vrx/kapparguments.h"

#include <QProcess>
#include <QString>

namespace vrx {

KAppArguments::KAppArguments(const char16_t* commandLine)
{
    const QString text = commandLine ? QString::fromUtf16(commandLine) : QString();
    for (const QString& argument : QProcess::splitCommand(text))
        m_storage << argument.toLocal8Bit();
    for (QByteArray& argument : m_storage)
        m_argv.push_back(argument.data());
    m_argc = int(m_storage.size());
    m_argv.push_back(nullptr);
}

int& KAppArguments::argc()
{
    return m_argc;
}

char** KAppArguments::argv()
{
    return m_argv.data();
}

} // namespace vrx
