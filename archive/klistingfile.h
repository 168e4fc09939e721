#pragma once

#include <QString>

#include <vector>

#include <archive.h>

// The regular file that one listing pass reads, handed to libarchive through read, skip and
// seek callbacks of its own. Once the cancel flag is set they all fail at once, so that the
// listing stops within one block wherever libarchive is: in a central directory, or scanning
// a damaged file.
class KListingFile
{
public:
    // Opens the regular file at path (links followed); nothing else is opened, not even for a
    // moment: opening a FIFO without a writer, or some devices, blocks. A null cancel never
    // stops the reading.
    KListingFile(const QString &path, const bool *cancel);
    ~KListingFile();

    KListingFile(const KListingFile &) = delete;
    KListingFile &operator=(const KListingFile &) = delete;

    bool isOpen() const;
    bool cancelled() const;
    // Opens the read handle over the file with archive_read_open1; its result. The file must
    // outlive every read of the handle.
    int openArchive(archive *handle);

private:
    static la_ssize_t read(archive *handle, void *file, const void **block);
    static la_int64_t skip(archive *handle, void *file, la_int64_t request);
    static la_int64_t seek(archive *handle, void *file, la_int64_t offset, int whence);

    const int m_fd;
    const bool *const m_cancel;
    std::vector<char> m_block;
};
