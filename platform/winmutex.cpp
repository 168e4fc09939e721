#include "winmutex.h"

#include "winhandle.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens an existing lock file first: in a sticky folder a create-open of another user's file
// fails (protected_regular). Non-blocking so that a FIFO planted there cannot hang the open.
int openLockFile(const QByteArray &path)
{
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.constData(), flags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        const int created = ::open(path.constData(), flags | O_CREAT | O_EXCL, 0644);
        if (created >= 0 || errno != EEXIST)
            return created;
    }
    return -1;
}

} // namespace

HANDLE CreateMutexA(void *, BOOL, const char *name)
{
    const QByteArray path = QFile::encodeName(platform::mutexLockPath(QString::fromLatin1(name)));
    const int fd = path.isEmpty() ? -1 : platform::handleDescriptor(openLockFile(path));
    struct stat status
    { };
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        SetLastError(ERROR_BAD_PATHNAME);
        return 0;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        SetLastError(errno == EWOULDBLOCK ? ERROR_ALREADY_EXISTS : ERROR_BAD_PATHNAME);
        ::close(fd);
        return 0;
    }
    SetLastError(0);
    return fd;
}

namespace platform {

QString mutexLockPath(const QString &mutexName)
{
    static const QString prefix = QStringLiteral("Global\\");
    const QString name = mutexName.startsWith(prefix) ? mutexName.mid(prefix.size()) : mutexName;
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return {};
    QString folder = qEnvironmentVariable("ARCPANE_LOCK_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral("/tmp");
    return folder + u'/' + name + QStringLiteral(".lock");
}

} // namespace platform
