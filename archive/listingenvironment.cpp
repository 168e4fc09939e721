#include "listingenvironment.h"

#include <clocale>
#include <langinfo.h>

#include <QByteArray>
#include <QtGlobal>

namespace {

constexpr char utf8Locale[] = "C.UTF-8";

bool isPlainLocale(const QByteArray &name)
{
    return name == "C" || name == "POSIX";
}

} // namespace

void setupListingEnvironment()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // A locale that fails to load makes the whole LC_ALL call fail, so the character type
    // is taken on its own as well; when it fails too, the character type stays as it was.
    std::setlocale(LC_ALL, "");
    if (std::setlocale(LC_CTYPE, "") && qstrcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;

    // LC_ALL overrides LC_CTYPE. A plain LC_ALL names no language and is replaced itself;
    // C.UTF-8 differs from C only in its character set. Any other LC_ALL is kept for the
    // language it names; when it is not installed, the application's own setlocale call
    // fails as well and leaves the character type set here alone.
    const QByteArray all = qgetenv("LC_ALL");
    if (all.isEmpty())
        qputenv("LC_CTYPE", utf8Locale);
    else if (isPlainLocale(all))
        qputenv("LC_ALL", utf8Locale);
    std::setlocale(LC_CTYPE, utf8Locale);
}
