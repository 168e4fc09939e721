#pragma once

// Prepares the process for listing archives; call first thing in main(), before any thread
// starts and before the application object is created.
// - An unset TZ becomes ":/etc/localtime", the zone the C library uses by default anyway,
//   so that it stops re-reading that file on every local-time conversion. Programs started
//   from this process inherit it.
// - Takes the process locale from the environment. When the character type that results is
//   not UTF-8 (C, POSIX, a locale that is not installed, a legacy character set), it becomes
//   C.UTF-8, so that libarchive can convert names that an archive flags as UTF-8: through
//   LC_CTYPE, or a plain LC_ALL, in the environment as well. A UTF-8 locale is left alone.
void setupListingEnvironment();
