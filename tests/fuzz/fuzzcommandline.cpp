#include "fuzztargets.h"

#include <QString>
#include <QStringList>

#include "kcommandlineparser.h"
#include "widestring.h"
#include "wincommandline.h"

namespace {

QStringList split(const QString &line)
{
    const std::u16string wide = platform::toWide(line);
    int count = 0;
    LPWSTR *argv = CommandLineToArgvW(wide.c_str(), &count);
    QStringList tokens;
    for (int i = 0; argv && i < count; ++i)
        tokens.append(platform::fromWide(argv[i]));
    LocalFree(argv);
    return tokens;
}

} // namespace

int fuzzCommandLine(const uint8_t *data, size_t size)
{
    QString line(int(size / 2), Qt::Uninitialized);
    for (int i = 0; i < line.size(); ++i)
        line[i] = QChar(ushort(data[2 * i] | data[2 * i + 1] << 8));
    // A wide string ends at its first zero; an empty one names the executable.
    line.truncate(line.indexOf(QChar(0)) < 0 ? line.size() : line.indexOf(QChar(0)));
    if (line.isEmpty())
        return 0;

    for (const bool firstIsProgram : {true, false}) {
        KCommandLineParser parser;
        if (!parser.parse(line, firstIsProgram))
            abort();
        for (const QString &name : parser.switchNames())
            (void)parser.value(name);
    }

    // Joining the tokens of a line and splitting that again gives them back.
    const QStringList tokens = split(line);
    if (tokens.isEmpty() || split(platform::joinCommandLine(tokens)) != tokens)
        abort();
    return 0;
}
