#pragma once

#include <QByteArray>
#include <QString>

class KArchiveTree;
struct archive_entry;

// Lists the entry headers of the archive at path into tree, which must be a tree created for
// that path. A set *cancel stops the listing; a null cancel never does.
// Returns 0 on success, 1 when cancelled, 2 when the archive's headers are encrypted and
// 3 on any other failure.
int loadArchive(const QString &path, KArchiveTree *tree, const bool *cancel);
// The same, also storing the charset detected for the entry names (empty for none).
int loadArchive(const QString &path, KArchiveTree *tree, const bool *cancel,
                QByteArray *detectedCharset);

// The entry's name decoded with the named charset (when the codec registry doesn't know it:
// as UTF-8 where that is valid, else in the ANSI code page of the user's language), with "/"
// and "\" both taken as separators and the components joined with QDir::separator().
QString decodeEntryName(archive_entry *entry, const QByteArray &charset);
