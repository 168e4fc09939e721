#include "wincommandline.h"

#include "widestring.h"
#include "winmodule.h"

#include <QFile>
#include <cstdlib>
#include <cstring>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The program token: up to the next quote when it starts with one, else up to white space.
int readProgram(const QString &line, QStringList *tokens)
{
    int i = 0;
    QString token;
    if (line.startsWith(u'"')) {
        const int close = line.indexOf(u'"', 1);
        const int end = close < 0 ? line.size() : close;
        token = line.mid(1, end - 1);
        i = close < 0 ? end : close + 1;
    } else {
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        token = line.left(i);
    }
    tokens->append(token);
    return i;
}

QStringList splitCommandLine(const QString &line)
{
    QStringList tokens;
    int i = readProgram(line, &tokens);
    QString token;
    bool inToken = false;
    bool quoted = false;
    int backslashes = 0;
    const auto flushBackslashes = [&] {
        token.append(QString(backslashes, u'\\'));
        backslashes = 0;
    };
    for (; i < line.size(); ++i) {
        const QChar c = line[i];
        if (isBlank(c) && !quoted) {
            flushBackslashes();
            if (inToken)
                tokens.append(token);
            token.clear();
            inToken = false;
            continue;
        }
        inToken = true;
        if (c == u'\\') {
            ++backslashes;
        } else if (c == u'"') {
            token.append(QString(backslashes / 2, u'\\'));
            const bool escaped = backslashes % 2 == 1;
            backslashes = 0;
            if (escaped) {
                token.append(u'"');
            } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                token.append(u'"');
                quoted = false;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else {
            flushBackslashes();
            token.append(c);
        }
    }
    flushBackslashes();
    if (inToken)
        tokens.append(token);
    return tokens;
}

QString executablePath()
{
    WCHAR path[4096];
    return GetModuleFileNameW(nullptr, path, DWORD(std::size(path))) ? platform::fromWide(path)
                                                                     : QString();
}

// One block: the pointer array (null-terminated), then the zero-terminated strings.
LPWSTR *packTokens(const QStringList &tokens)
{
    size_t bytes = (size_t(tokens.size()) + 1) * sizeof(LPWSTR);
    for (const QString &token : tokens)
        bytes += (size_t(token.size()) + 1) * sizeof(WCHAR);
    auto **block = static_cast<LPWSTR *>(std::malloc(bytes));
    if (!block)
        return nullptr;
    auto *text = reinterpret_cast<WCHAR *>(block + tokens.size() + 1);
    for (int i = 0; i < tokens.size(); ++i) {
        block[i] = text;
        std::memcpy(text, tokens[i].utf16(), size_t(tokens[i].size()) * sizeof(WCHAR));
        text += tokens[i].size();
        *text++ = 0;
    }
    block[tokens.size()] = nullptr;
    return block;
}

QString quoteArgument(const QString &argument)
{
    if (!argument.isEmpty() && !argument.contains(u' ') && !argument.contains(u'\t')
        && !argument.contains(u'"'))
        return argument;
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"')
            backslashes = backslashes * 2 + 1;
        quoted.append(QString(backslashes, u'\\'));
        backslashes = 0;
        quoted.append(c);
    }
    quoted.append(QString(backslashes * 2, u'\\'));
    quoted.append(u'"');
    return quoted;
}

// The program token has no escapes: it is quoted when it holds blanks or starts with a quote,
// and then it cannot hold a quote.
QString quoteProgram(QString program)
{
    if (!program.isEmpty() && !program.startsWith(u'"') && !program.contains(u' ')
        && !program.contains(u'\t'))
        return program;
    program.remove(u'"');
    return u'"' + program + u'"';
}

} // namespace

LPCWSTR GetCommandLineW()
{
    static const std::u16string line = [] {
        QFile file(QStringLiteral("/proc/self/cmdline"));
        QStringList arguments;
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            bytes.chop(1);
            for (const QByteArray &argument : bytes.split('\0'))
                arguments.append(QString::fromUtf8(argument));
        }
        return platform::toWide(platform::joinCommandLine(arguments));
    }();
    return line.c_str();
}

LPWSTR *CommandLineToArgvW(LPCWSTR cmdLine, int *numArgs)
{
    if (!cmdLine || !numArgs)
        return nullptr;
    const QString line = platform::fromWide(cmdLine);
    const QStringList tokens
        = line.isEmpty() ? QStringList{executablePath()} : splitCommandLine(line);
    LPWSTR *block = packTokens(tokens);
    if (block)
        *numArgs = tokens.size();
    return block;
}

void *LocalFree(void *block)
{
    std::free(block);
    return nullptr;
}

namespace platform {

QString joinCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return QString();
    QStringList parts{quoteProgram(arguments.first())};
    for (int i = 1; i < arguments.size(); ++i)
        parts.append(quoteArgument(arguments[i]));
    return parts.join(u' ');
}

} // namespace platform
