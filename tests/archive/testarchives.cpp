/*
 * Helpers for the archive tests: they write small archives through libarchive, run external
 * programs, and flatten an entry tree into text lines that can be compared as a list. Failures
 * come back as false or an empty text, so the calling test decides how to react. Writing an
 * archive changes the locale of the whole process for a moment, so it must not run beside other
 * threads that depend on the locale.
 */
#include "testarchives.h"

#include <clocale>
#include <memory>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <archive.h>
#include <archive_entry.h>

#include "karchivetree.h"

namespace {

bool writeEntries(archive *a, const QVector<TestEntry> &entries)
{
    // One entry object serves all headers, and the smart pointer frees it on the early return too.
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                              archive_entry_free);
    for (const TestEntry &e : entries) {
        // Clearing drops what the previous entry set, so no field leaks into the next header.
        archive_entry_clear(entry.get());
        archive_entry_copy_pathname(entry.get(), e.name.constData());
        archive_entry_set_filetype(entry.get(), e.isDir ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry.get(), e.isDir ? 0755 : 0644);
        // No data follows any header, so the size has to be declared as 0. The fixed time below
        // keeps the headers the same from run to run.
        archive_entry_set_size(entry.get(), 0);
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
            return false;
    }
    return true;
}

} // namespace

bool writeTestArchive(const QString &path, const char *format, const QVector<TestEntry> &entries,
                      const char *filter)
{
    const std::unique_ptr<archive, decltype(&archive_write_free)> handle(archive_write_new(),
                                                                         archive_write_free);
    archive *a = handle.get();
    if (archive_write_set_format_by_name(a, format) != ARCHIVE_OK)
        return false;
    if (filter && archive_write_add_filter_by_name(a, filter) != ARCHIVE_OK)
        return false;
    if (archive_write_open_filename(a, QFile::encodeName(path).constData()) != ARCHIVE_OK)
        return false;
    // Under a UTF-8 locale the zip writer flags every name outside ASCII as UTF-8.
    const QByteArray locale = std::setlocale(LC_CTYPE, nullptr);
    if (qstrcmp(format, "zip") == 0)
        std::setlocale(LC_CTYPE, "C");
    const bool written = writeEntries(a, entries);
    // Restored whether or not writing succeeded; the early returns above come before the locale is
    // changed.
    std::setlocale(LC_CTYPE, locale.constData());
    // Closing writes what is still pending, such as the zip directory, so its result counts as
    // well. The smart pointer would also close the archive, but would lose the error.
    return written && archive_write_close(a) == ARCHIVE_OK;
}

bool runProgram(const QString &program, const QStringList &arguments, const QString &workDir)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // False after two minutes, or when the program could not start. The exit status is tested
    // before the code, because the code means nothing after a crash.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

namespace {

void collectLines(const KArchiveTreeNode &node, const QString &parentPath,
                  QMap<QString, QString> *lines)
{
    for (auto it = node.children.cbegin(); it != node.children.cend(); ++it) {
        const KArchiveTreeNode &child = *it.value();
        // Built on the parent's actual path, so one wrong path does not mark the nodes below it as
        // long as they extend it. At the top level the path is just the key, without a separator.
        const QString expectedPath
            = parentPath.isEmpty() ? it.key() : parentPath + QDir::separator() + it.key();
        const bool consistent = child.name == it.key() && child.path == expectedPath;
        lines->insert(child.path,
                      (consistent ? QString() : QStringLiteral("! ")) + (child.isDir ? "d " : "f ")
                          + child.path);
        collectLines(child, child.path, lines);
    }
}

} // namespace

QStringList treeLines(const KArchiveTree &tree)
{
    // Keyed by path, so the order ignores the "d", "f" and "!" marks. The root must exist, as it
    // is dereferenced below.
    QMap<QString, QString> lines;
    collectLines(*tree.root, QString(), &lines);
    return lines.values();
}

QString fixturePath(const QString &name)
{
    const QString path = qEnvironmentVariable("ARCPANE_FIXTURES") + QLatin1Char('/') + name;
    return QFile::exists(path) ? path : QString();
}
