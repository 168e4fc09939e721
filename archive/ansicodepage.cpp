/*
 * Finds the legacy Windows code page that goes with a user's language. userLocale() reads the
 * locale name from the environment, and ansiCodePage() splits such a name into language, territory
 * and modifier and looks these up in a table, from the most particular key to the bare language.
 */
#include "ansicodepage.h"

#include <QtGlobal>

namespace {

struct CodePage
{
    const char *codec;
    // Language codes; "_" and a territory, or "@" and a script modifier, make an entry more
    // particular than the bare language.
    std::initializer_list<const char *> languages;
};

// Languages as Windows maps them to their ANSI code pages.
const CodePage codePages[] = {
    {"windows-1250",
     {"cs", "hu", "pl", "ro", "sk", "sl", "hr", "sq", "tk", "sr@latin", "bs@latin", "bs"}},
    {"windows-1251",
     {"ru", "uk", "be", "bg", "sr", "mk", "kk", "ky", "tt", "ba", "mn", "tg", "sah", "bs@cyrillic",
      "az@cyrillic", "uz@cyrillic"}},
    {"windows-1253", {"el"}},
    {"windows-1254", {"tr", "az", "uz"}},
    {"windows-1255", {"he", "iw"}},
    {"windows-1256", {"ar", "fa", "ur", "ps", "ug", "sd", "ckb"}},
    {"windows-1257", {"lt", "lv", "et"}},
    {"windows-1258", {"vi"}},
    {"windows-874", {"th"}},
    {"Shift_JIS", {"ja"}},
    {"GBK", {"zh"}},
    {"Big5", {"zh_TW", "zh_HK", "zh_MO"}},
    {"EUC-KR", {"ko"}},
};

// The comparison is exact and case-sensitive, so keys must come in the table's spelling: language
// and modifier in lower case, territory in upper case.
const char *codePageOf(const QString &key)
{
    for (const CodePage &codePage : codePages) {
        for (const char *language : codePage.languages) {
            if (key == QLatin1String(language))
                return codePage.codec;
        }
    }
    return nullptr;
}

} // namespace

QString userLocale()
{
    // A variable set to an empty text counts as unset. LANGUAGE may hold a list, so "de:en" yields
    // "de"; the cut does nothing to a value without a colon.
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value.section(QLatin1Char(':'), 0, 0);
    }
    return QString();
}

QByteArray ansiCodePage(const QString &locale)
{
    // "sr_RS.UTF-8@latin": language "sr", territory "RS", modifier "latin".
    QString name = locale.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    // Accepts the hyphenated form too: "zh-TW" is read like "zh_TW".
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString language = name.section(QLatin1Char('_'), 0, 0).toLower();
    const QString territory = name.section(QLatin1Char('_'), 1, 1).toUpper();
    const QString modifier = locale.section(QLatin1Char('@'), 1).toLower();
    // The order lets particular entries win: "sr_RS@latin" matches "sr@latin" before "sr" could
    // give windows-1251. For "zh_CN" the keys are "zh@", "zh_CN" and "zh"; the first two match
    // nothing and the last gives GBK.
    for (const QString &key : {language + QLatin1Char('@') + modifier,
                               language + QLatin1Char('_') + territory, language}) {
        if (const char *codec = codePageOf(key))
            return codec;
    }
    return QByteArrayLiteral("windows-1252");
}
