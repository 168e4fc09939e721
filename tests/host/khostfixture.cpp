/*
 * Gives a host a private set of folders, starts it through the launcher and talks to it as a pipe
 * client. The constructor lays out the folders, environment() points the child at them, and
 * start() returns once the pipe's socket file exists, after which requests can connect. create(),
 * close() and quit() go through request(), which uses a new connection per message and reads until
 * the reply ends. installDriver() has to come before start(), because the driver is loaded while
 * the host starts and its mode is passed in the environment.
 */
#include "khostfixture.h"

#include "usagelog.h"

#include "previewprotocol.h"
#include "widestring.h"
#include "winhandle.h"
#include "winpipe.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>
#include <archive.h>
#include <archive_entry.h>

namespace {

const QString pipeName = platform::fromWide(platform::previewPipeName);
constexpr int patienceMs = 20000;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

KHostFixture::KHostFixture()
{
    QDir folder(root.path());
    folder.mkdir(QStringLiteral("runtime"));
    // A runtime folder is meant for its owner alone, so group and others get no access.
    QFile::setPermissions(filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folder.mkdir(QStringLiteral("locks"));
    folder.mkdir(QStringLiteral("home"));
    folder.mkpath(QStringLiteral("suite/frameworks"));
    // The client side of this process finds the host's pipe here.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(filePath(QStringLiteral("runtime"))));
}

// The processes end here, before the member root is destroyed and removes the folders they use.
KHostFixture::~KHostFixture()
{
    for (QProcess *process : qAsConst(launches)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
        delete process;
    }
}

bool KHostFixture::isValid() const
{
    return root.isValid();
}

QProcessEnvironment KHostFixture::environment() const
{
    // Starts from this process's current environment, so variables set with qputenv() before a
    // launch reach the child too; the entries below replace inherited ones.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("ARCPANE_LOCK_DIR"), filePath(QStringLiteral("locks")));
    environment.insert(QStringLiteral("ARCPANE_HOME"), filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("ARCPANE_SUITE_DIR"), filePath(QStringLiteral("suite")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

bool KHostFixture::copyHome(const QString &folder)
{
    const QString home = filePath(QStringLiteral("home"));
    // Hidden files have to be asked for, or the iterator would leave them out of the copy.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = home + QLatin1Char('/') + QDir(folder).relativeFilePath(source);
        // QFile::copy() does not overwrite, so a file that is already in the home makes the copy
        // fail. Files copied before a failure stay.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

void KHostFixture::installDriver(const QString &mode)
{
    // Makes a symbolic link, so the host loads the built driver itself under the name the suite
    // uses.
    QFile::link(QStringLiteral(DRIVER_PATH),
                filePath(QStringLiteral("suite/frameworks/tovidriver_app.so")));
    qputenv("ARCPANE_TEST_DRIVER", mode.toUtf8());
}

// The fixture owns the returned process and deletes it in its destructor; callers must not delete
// it.
QProcess *KHostFixture::launch(const QStringList &arguments, bool inputClosed)
{
    auto *process = new QProcess;
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList launcher
        = QStringList{QStringLiteral(LAUNCH_PATH), QStringLiteral(MODULE_PATH)} + arguments;
    // QProcess gives the child an open input pipe, so a shell closes descriptor 0 with "<&-". The
    // launcher becomes "$0" and the rest "$@", which keeps arguments with spaces whole, and exec
    // puts the launcher in the shell's place, so the QProcess follows the launcher and not a shell
    // around it.
    if (inputClosed)
        process->start(QStringLiteral("/bin/sh"),
                       QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" <&-")}
                           + launcher);
    else
        process->start(launcher.first(), launcher.mid(1));
    launches.append(process);
    return process;
}

// Makes the new process the one that waitForPipe(), waitForExit() and hostProcessId() refer to;
// those begun with launch() alone do not change it.
bool KHostFixture::start(const QStringList &arguments, bool inputClosed)
{
    host = launch(arguments, inputClosed);
    return host->waitForStarted() && waitForPipe();
}

bool KHostFixture::waitForPipe()
{
    // The socket file is named after the last part of the pipe name: "\\.\pipe\demo" would give
    // "runtime/demo".
    const QString socket = filePath(QStringLiteral("runtime/") + pipeName.section(u'\\', -1));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(socket)) {
        if (clock.elapsed() > patienceMs || !host || host->state() == QProcess::NotRunning)
            return false;
        QThread::msleep(10);
    }
    return true;
}

bool KHostFixture::waitForExit()
{
    return host && host->waitForFinished(patienceMs) && endedCleanly(host);
}

bool KHostFixture::endedCleanly(const QProcess *process)
{
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

qint64 KHostFixture::hostProcessId() const
{
    return host ? host->processId() : 0;
}

HANDLE KHostFixture::connect() const
{
    return platform::connectPipe(pipeName, patienceMs);
}

bool KHostFixture::send(HANDLE client, const QByteArray &message)
{
    DWORD written = 0;
    return WriteFile(client, message.constData(), DWORD(message.size()), &written,
                     INVALID_HANDLE_VALUE);
}

// An empty result can mean that the connection failed, that the message was not written or that no
// reply came. The client end is closed in each case where it was opened.
QByteArray KHostFixture::request(const QByteArray &message) const
{
    const HANDLE client = connect();
    if (client == INVALID_HANDLE_VALUE)
        return {};
    const QByteArray reply = send(client, message) ? readReply(client) : QByteArray();
    CloseHandle(client);
    return reply;
}

QByteArray KHostFixture::createRequest(HWND parent, const QString &filePath)
{
    return compact(
        {{"cmd", "CREATE"}, {"hwndParent", QString::number(parent)}, {"filePath", filePath}});
}

HWND KHostFixture::create(HWND parent, const QString &path) const
{
    const QByteArray reply = request(createRequest(parent, path));
    // The handle comes as a decimal string. An empty or malformed reply leads to an empty object,
    // then an empty string, and so to 0.
    return HWND(QJsonDocument::fromJson(reply)
                    .object()
                    .value(QLatin1String("hwndPreview"))
                    .toString()
                    .toULongLong());
}

void KHostFixture::close(HWND pane) const
{
    // The reply is not looked at, but request() still reads until it ends, so the call blocks for
    // that long.
    request(compact({{"cmd", "CLOSE"}, {"hwndPreview", QString::number(pane)}}));
}

void KHostFixture::quit(const QString &quitSource) const
{
    request(compact({{"cmd", "QUIT"}, {"quitSource", quitSource}}));
}

QList<QJsonObject> KHostFixture::usageEvents() const
{
    return readUsageLog(filePath(QStringLiteral("home/logs/usage.jsonl")));
}

QStringList KHostFixture::usageActions() const
{
    // The "::" is needed: without it the name would find this method, which takes no arguments.
    return ::usageActions(usageEvents());
}

QString KHostFixture::filePath(const QString &name) const
{
    return root.filePath(name);
}

// Writes small files of equal content through one reused entry. The first failure ends the loop,
// and the writer and entry are freed on failure as well.
bool writeSampleArchive(const QString &path, int entryCount)
{
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    bool ok
        = archive_write_open_filename(writer, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    archive_entry *entry = archive_entry_new();
    const QByteArray content("sample\n");
    for (int i = 0; ok && i < entryCount; ++i) {
        // Puts 100 files in a subfolder and 10 subfolders in a folder: entry 1234 becomes
        // "folder1/sub2/file1234.txt".
        const QByteArray name = QStringLiteral("folder%1/sub%2/file%3.txt")
                                    .arg(i / 1000)
                                    .arg(i / 100 % 10)
                                    .arg(i)
                                    .toUtf8();
        // Clears what the previous round set, so nothing carries over to the next file.
        archive_entry_clear(entry);
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, content.size());
        ok = archive_write_header(writer, entry) == ARCHIVE_OK
            && archive_write_data(writer, content.constData(), size_t(content.size()))
                == content.size();
    }
    archive_entry_free(entry);
    // Closing writes the zip's directory of entries, so its failure counts too. It stands before
    // "&& ok" so that it also runs after an earlier error.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok;
}

QByteArray readReply(HANDLE client)
{
    QByteArray reply;
    char buffer[4096];
    DWORD read = 0;
    // Appends what each successful read brings; the first read that fails ends the reply, and the
    // bytes received until then are returned.
    while (ReadFile(client, buffer, sizeof buffer, &read, INVALID_HANDLE_VALUE, patienceMs))
        reply.append(buffer, int(read));
    return reply;
}
