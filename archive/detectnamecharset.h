#pragma once

#include <QByteArray>

// Runs the charset detector once over the concatenated raw entry names of an archive.
// Returns the detected charset name, or an empty array when nothing was detected.
QByteArray detectNameCharset(const QByteArray &rawNames);
