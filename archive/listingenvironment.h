#pragma once

// Prepares the process for listing archives; call first thing in main(), before any thread
// starts and before the application object is created.
// - A C or POSIX character-type locale becomes C.UTF-8, so that libarchive can convert
//   names that an archive flags as UTF-8; any other locale is left alone.
// - An unset TZ becomes ":/etc/localtime", the zone the C library uses by default anyway,
//   so that it stops re-reading that file on every local-time conversion. Programs started
//   from this process inherit it.
// Then takes the process locale from the environment.
void setupListingEnvironment();
