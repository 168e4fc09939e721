#include "klistingfile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

namespace {

// Large enough that a central directory of millions of entries takes few reads, small enough
// that a cancel waits for one read only.
constexpr size_t blockSize = 65536;

// A descriptor for reading the regular file at path (links followed), or -1.
int openRegularFile(const QString &path)
{
    // A path descriptor never blocks and pins the file that the check looks at.
    const int pinned = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (pinned < 0)
        return -1;
    struct stat status = {};
    int fd = -1;
    if (::fstat(pinned, &status) == 0 && S_ISREG(status.st_mode))
        fd = ::open(QByteArray("/proc/self/fd/" + QByteArray::number(pinned)).constData(),
                    O_RDONLY | O_CLOEXEC);
    ::close(pinned);
    return fd;
}

void setCancelled(archive *handle)
{
    archive_set_error(handle, ECANCELED, "Listing cancelled");
}

} // namespace

KListingFile::KListingFile(const QString &path, const bool *cancel)
    : m_fd(openRegularFile(path)), m_cancel(cancel)
{ }

KListingFile::~KListingFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool KListingFile::isOpen() const
{
    return m_fd >= 0;
}

bool KListingFile::cancelled() const
{
    return m_cancel && __atomic_load_n(m_cancel, __ATOMIC_ACQUIRE);
}

int KListingFile::openArchive(archive *handle)
{
    m_block.resize(blockSize);
    archive_read_set_callback_data(handle, this);
    archive_read_set_read_callback(handle, &KListingFile::read);
    archive_read_set_skip_callback(handle, &KListingFile::skip);
    archive_read_set_seek_callback(handle, &KListingFile::seek);
    return archive_read_open1(handle);
}

la_ssize_t KListingFile::read(archive *handle, void *file, const void **block)
{
    auto *self = static_cast<KListingFile *>(file);
    if (self->cancelled()) {
        setCancelled(handle);
        return -1;
    }
    *block = self->m_block.data();
    for (;;) {
        const ssize_t got = ::read(self->m_fd, self->m_block.data(), self->m_block.size());
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            archive_set_error(handle, errno, "Cannot read the archive");
            return -1;
        }
    }
}

la_int64_t KListingFile::skip(archive *handle, void *file, la_int64_t request)
{
    Q_UNUSED(handle)
    // Skipping nothing makes libarchive read over the bytes instead, and that read fails when
    // the listing is cancelled; a failed skip would make it ask again and again.
    auto *self = static_cast<KListingFile *>(file);
    if (self->cancelled())
        return 0;
    const off_t from = ::lseek(self->m_fd, 0, SEEK_CUR);
    const off_t to = from < 0 ? -1 : ::lseek(self->m_fd, off_t(request), SEEK_CUR);
    return to < 0 ? 0 : to - from;
}

la_int64_t KListingFile::seek(archive *handle, void *file, la_int64_t offset, int whence)
{
    auto *self = static_cast<KListingFile *>(file);
    if (self->cancelled()) {
        setCancelled(handle);
        return ARCHIVE_FATAL;
    }
    const off_t at = ::lseek(self->m_fd, off_t(offset), whence);
    if (at < 0) {
        archive_set_error(handle, errno, "Cannot seek in the archive");
        return ARCHIVE_FATAL;
    }
    return at;
}
