#pragma once

#include <QStringList>

namespace vrx::i18n {

// UI languages as folder names ("de_DE", "en_US"), most preferred first. Taken from the
// setting [i18n] language of <home>/settings/suite.ini (a ':' list), else from the first
// of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set; "en_US" when that names none
// (C, POSIX).
// primaryOnly gives just the first language.
QStringList uiLanguages(bool primaryOnly);

} // namespace vrx::i18n
