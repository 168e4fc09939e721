#pragma once

#include <QByteArray>
#include <QString>

class KArchiveTree;
struct archive_entry;

// The results of a listing.
enum ListingResult : int {
    ListingSuccess = 0,
    ListingCancelled = 1,
    // The archive's headers are encrypted.
    ListingEncrypted = 2,
    ListingFailed = 3,
};

// Lists the entry headers of the archive at path into tree, which must be a tree created for
// that path; a ListingResult. A set *cancel stops the listing within one read of the file,
// also inside libarchive; a null cancel never does.
int loadArchive(const QString &path, KArchiveTree *tree, const bool *cancel);
// The same, also storing the charset detected for the entry names (empty for none).
int loadArchive(const QString &path, KArchiveTree *tree, const bool *cancel,
                QByteArray *detectedCharset);

// The entry's name decoded with the named charset (when the codec registry doesn't know it:
// as UTF-8 where that is valid, else in the ANSI code page of the user's language), with "/"
// and "\" both taken as separators and the components joined with QDir::separator().
QString decodeEntryName(archive_entry *entry, const QByteArray &charset);
