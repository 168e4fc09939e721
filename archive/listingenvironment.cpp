#include "listingenvironment.h"

#include <clocale>

#include <QByteArray>
#include <QtGlobal>

namespace {

bool isPlainLocale(const QByteArray &name)
{
    return name.isEmpty() || name == "C" || name == "POSIX";
}

} // namespace

void setupListingEnvironment()
{
    // LC_ALL overrides LC_CTYPE, so a plain LC_ALL is replaced itself; C.UTF-8 differs from C
    // only in its character set.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        if (isPlainLocale(all))
            qputenv("LC_ALL", "C.UTF-8");
    } else {
        const QByteArray ctype
            = qEnvironmentVariableIsEmpty("LC_CTYPE") ? qgetenv("LANG") : qgetenv("LC_CTYPE");
        if (isPlainLocale(ctype))
            qputenv("LC_CTYPE", "C.UTF-8");
    }
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    std::setlocale(LC_ALL, "");
}
