#include "jsonparse.h"

#include <QSet>
#include <QString>
#include <vector>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = char(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The code unit of the up to four hexadecimal digits at json[*i], which moves past them.
QChar readCodeUnit(const QByteArray &json, int *i)
{
    ushort unit = 0;
    for (int digits = 0; digits < 4 && *i < json.size() && hexDigit(json[*i]) >= 0; ++digits)
        unit = ushort(unit * 16 + hexDigit(json[(*i)++]));
    return QChar(unit);
}

// The text of the string whose opening quote is at json[*i], escapes resolved; *i moves past
// its closing quote.
QString readString(const QByteArray &json, int *i)
{
    QString text;
    int run = ++*i;
    const auto takeRun = [&] {
        text += QString::fromUtf8(json.constData() + run, *i - run);
    };
    while (*i < json.size() && json[*i] != '"') {
        if (json[*i] != '\\') {
            ++*i;
            continue;
        }
        takeRun();
        if (++*i == json.size())
            break;
        const char escaped = json[(*i)++];
        switch (escaped) {
        case 'b':
            text += QLatin1Char('\b');
            break;
        case 'f':
            text += QLatin1Char('\f');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'u':
            text += readCodeUnit(json, i);
            break;
        default:
            text += QLatin1Char(escaped);
            break;
        }
        run = *i;
    }
    takeRun();
    ++*i;
    return text;
}

// An open object with the keys seen so far, or an open array.
struct Container
{
    bool isObject;
    QSet<QString> keys;
};

// Whether some object of the UTF-8 JSON text holds one key twice, at any depth; keys compare
// as QJsonObject compares them, after their escapes are resolved. Only the structure is
// scanned: malformed text gives an answer too, but no more than a hint.
bool hasDuplicateKeys(const QByteArray &json)
{
    std::vector<Container> open;
    bool keyExpected = false;
    for (int i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            const bool isKey = keyExpected;
            const QString text = readString(json, &i);
            if (isKey) {
                QSet<QString> &keys = open.back().keys;
                if (keys.contains(text))
                    return true;
                keys.insert(text);
            }
            keyExpected = false;
            continue;
        }
        switch (c) {
        case '{':
            open.push_back({true, {}});
            keyExpected = true;
            break;
        case '[':
            open.push_back({false, {}});
            keyExpected = false;
            break;
        case '}':
        case ']':
            if (!open.empty())
                open.pop_back();
            keyExpected = false;
            break;
        case ',':
            keyExpected = !open.empty() && open.back().isObject;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            break;
        default:
            keyExpected = false;
            break;
        }
        ++i;
    }
    return false;
}

} // namespace

namespace platform {

QJsonDocument parseJson(const QByteArray &text)
{
    return hasDuplicateKeys(text) ? QJsonDocument() : QJsonDocument::fromJson(text);
}

} // namespace platform
