#include "fuzztargets.h"

#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include "karchivetree.h"
#include "listingenvironment.h"
#include "loadarchive.h"

int fuzzListing(const uint8_t *data, size_t size)
{
    // One file in memory for every input, set up as a listing program sets up.
    static const int fd = [] {
        setupListingEnvironment();
        return memfd_create("archive", MFD_CLOEXEC);
    }();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        abort();
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    KArchiveTree tree(path);
    const int result = loadArchive(path, &tree, nullptr);
    if (result != 0 && result != 2 && result != 3)
        abort();
    return 0;
}
