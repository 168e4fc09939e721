#ifndef DETECTNAMECHARSET_H
#define DETECTNAMECHARSET_H

#include <QByteArray>

// Runs the charset detector once over the concatenated raw entry names of an archive.
// Returns the detected charset name, or an empty array when nothing was detected.
QByteArray detectNameCharset(const QByteArray& rawNames);

#endif // DETECTNAMECHARSET_H
