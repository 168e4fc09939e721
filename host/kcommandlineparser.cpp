#include "kcommandlineparser.h"

#include "widestring.h"
#include "wincommandline.h"

KCommandLineParser::KCommandLineParser() = default;

KCommandLineParser::~KCommandLineParser() = default;

bool KCommandLineParser::parse(const QString &cmdLine, bool firstIsProgram)
{
    if (cmdLine.isEmpty())
        return false;
    args.clear();
    int count = 0;
    if (LPWSTR *tokens = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(cmdLine.utf16()), &count)) {
        for (int i = 0; i < count; ++i) {
            if (tokens[i])
                args.append(platform::fromWide(tokens[i]));
        }
        LocalFree(tokens);
    }
    if (args.isEmpty())
        return false;

    leadingCount = 0;
    if (firstIsProgram && !isSwitch(args.first())) {
        program = args.first();
        leadingCount = 1;
    }
    bool positionalSeen = false;
    for (const QString &token : qAsConst(args)) {
        if (isSwitch(token)) {
            parseSwitch(token);
            if (!positionalSeen)
                ++leadingCount;
        } else {
            positionals.append(token);
            positionalSeen = true;
        }
    }

    if (leadingCount == 0) {
        remainder = cmdLine;
    } else {
        const QString &last = args.at(leadingCount - 1);
        const int start = cmdLine.indexOf(last) + last.size() + 1;
        if (start <= cmdLine.size())
            remainder = cmdLine.mid(start);
    }
    return true;
}

bool KCommandLineParser::isSwitch(const QString &token)
{
    return token.size() >= 2 && (token.startsWith(u'/') || token.startsWith(u'-'));
}

void KCommandLineParser::parseSwitch(const QString &token)
{
    int separator = -1;
    if (token.size() >= 4) {
        separator = token.indexOf(u'=');
        if (separator < 0)
            separator = token.indexOf(u':');
    }
    if (separator >= 0)
        switches.insert(token.mid(1, separator - 1).toLower(), token.mid(separator + 1));
    else
        switches.insert(token.mid(1).toLower(), QString());
}

QString KCommandLineParser::value(const QString &name) const
{
    return switches.value(name.toLower());
}

QStringList KCommandLineParser::switchNames() const
{
    return switches.keys();
}

QString KCommandLineParser::programName() const
{
    return program;
}

int KCommandLineParser::leadingTokenCount() const
{
    return leadingCount;
}

QString KCommandLineParser::remainderText() const
{
    return remainder;
}

QStringList KCommandLineParser::positionalTokens() const
{
    return positionals;
}
