// Records how it was started: argv, working folder, environment, pid and parent pid, as one
// compact JSON line appended to the file named by ARCPANE_RECORD_FILE, one line per start. The
// file is replaced atomically under a lock, so a reader sees whole records only. With
// ARCPANE_RECORD_HOLD set it then waits until it is killed.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QByteArray recordLine(int argc, char **argv)
{
    QJsonArray arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QJsonObject environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString &name : system.keys())
        environment.insert(name, system.value(name));
    const QJsonObject record{
        {QStringLiteral("argv"), arguments},           {QStringLiteral("cwd"), QDir::currentPath()},
        {QStringLiteral("env"), environment},          {QStringLiteral("pid"), qint64(::getpid())},
        {QStringLiteral("ppid"), qint64(::getppid())},
    };
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

bool append(const QString &path, const QByteArray &line)
{
    const int lock = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
        return false;
    QByteArray content;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly))
        content = existing.readAll();
    QSaveFile file(path);
    const bool written
        = file.open(QIODevice::WriteOnly) && file.write(content + line) >= 0 && file.commit();
    ::close(lock);
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    if (!append(qEnvironmentVariable("ARCPANE_RECORD_FILE"), recordLine(argc, argv)))
        return 1;
    if (qEnvironmentVariableIsSet("ARCPANE_RECORD_HOLD")) {
        for (;;)
            ::pause();
    }
    return 0;
}
