#pragma once

#include <QByteArray>
#include <QString>

// The locale that names the user's language, read as the suite reads it: the first entry of
// the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set ("ru_RU.UTF-8").
QString userLocale();

// The codec name of the Windows ANSI code page of a locale's language ("windows-1251" for
// "ru_RU.UTF-8", "Big5" for "zh_TW", "windows-1250" for "sr_RS@latin"); "windows-1252" for
// C, POSIX, an empty text and every language without a code page of its own.
QByteArray ansiCodePage(const QString &locale);
