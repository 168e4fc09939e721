#include "loadarchive.h"

#include <cerrno>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <archive.h>
#include <archive_entry.h>

#include "ansicodepage.h"
#include "compactpath.h"
#include "detectnamecharset.h"
#include "karchivetree.h"
#include "kfallbacknamedecoder.h"

namespace {

constexpr int blockSize = 10240;
// libarchive's error numbers on this platform; its public header doesn't define them.
constexpr int archiveErrnoFileFormat = EILSEQ;
constexpr int archiveErrnoMisc = -1;

enum Result { Success = 0, Cancelled = 1, Encrypted = 2, Failed = 3 };

// The decoding of the multibyte names of one pass.
class NameCodec
{
public:
    explicit NameCodec(const QByteArray &charset)
        : m_codec(charset.isEmpty() ? nullptr : QTextCodec::codecForName(charset)),
          m_ascii(m_codec && m_codec->mibEnum() == usAsciiMib)
    {
        // Without a detected charset, names that are not UTF-8 are read in the code page of
        // the user's language, as the ANSI code page would read them on Windows.
        if (!m_codec)
            m_fallback.emplace(QTextCodec::codecForName(ansiCodePage(userLocale())));
    }

    QString toUnicode(const char *multibyte) const
    {
        if (m_fallback)
            return m_fallback->toUnicode(multibyte, int(qstrlen(multibyte)));
        // The US-ASCII codec maps ASCII bytes as Latin-1 does, but opens a converter for every
        // call.
        if (m_ascii) {
            const int length = asciiLength(multibyte);
            if (multibyte[length] == '\0')
                return QString::fromLatin1(multibyte, length);
        }
        return m_codec->toUnicode(multibyte);
    }

private:
    static constexpr int usAsciiMib = 3;

    // The number of bytes before the first byte that is not ASCII or the terminating zero.
    static int asciiLength(const char *text)
    {
        int length = 0;
        while (text[length] != '\0' && static_cast<unsigned char>(text[length]) < 0x80)
            ++length;
        return length;
    }

    QTextCodec *const m_codec;
    const bool m_ascii;
    std::optional<KFallbackNameDecoder> m_fallback;
};

QString decodeEntryName(archive_entry *entry, const NameCodec &codec)
{
    QString name;
    if (const char *multibyte = archive_entry_pathname(entry))
        name = codec.toUnicode(multibyte);
    if (name.isEmpty()) {
        if (const wchar_t *wide = archive_entry_pathname_w(entry))
            name = QString::fromWCharArray(wide);
    }
    if (name.isEmpty())
        name = QString::fromUtf8(archive_entry_pathname_utf8(entry));

    const QChar separator = QDir::separator();
    name.replace(QLatin1Char('/'), separator).replace(QLatin1Char('\\'), separator);
    name.squeeze();
    return compactPath(name);
}

// A descriptor for reading the regular file at path (links followed), or -1. Nothing else is
// opened, not even for a moment: opening a FIFO without a writer, or some devices, blocks.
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

// Closes a descriptor when it goes; declared before the read handle, so that it outlives it.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const
    {
        return m_fd;
    }

private:
    const int m_fd;
};

int headerFailure(archive *handle)
{
    const int number = archive_errno(handle);
    const char *message = archive_error_string(handle);
    if (!message)
        return Failed;
    if (number == archiveErrnoFileFormat && qstrcmp(message, "Encryption is not supported") == 0)
        return Encrypted;
    if (number == archiveErrnoMisc
        && qstrcmp(message, "The archive header is encrypted, but currently not supported") == 0)
        return Encrypted;
    return Failed;
}

class EntryReader
{
public:
    EntryReader(const QString &path, KArchiveTree *tree, const bool *cancel)
        : m_path(path), m_tree(tree), m_cancel(cancel)
    { }

    // One pass over the archive: collects the raw names, or decodes them into the tree.
    int readEntries(bool collect);

    QByteArray rawNames;
    QByteArray charset;

private:
    bool cancelled() const
    {
        return m_cancel && __atomic_load_n(m_cancel, __ATOMIC_ACQUIRE);
    }

    const QString m_path;
    KArchiveTree *const m_tree;
    const bool *const m_cancel;
};

int EntryReader::readEntries(bool collect)
{
    // Only regular files are read: an empty name would be standard input, and a FIFO or a
    // device could block the listing for good before its first header.
    const FileDescriptor file(openRegularFile(m_path));
    if (file.get() < 0)
        return Failed;
    const std::unique_ptr<archive, decltype(&archive_read_free)> handle(archive_read_new(),
                                                                        archive_read_free);
    if (!handle)
        return Failed;
    archive_read_support_filter_all(handle.get());
    archive_read_support_format_all(handle.get());
    if (archive_read_open_fd(handle.get(), file.get(), blockSize) != ARCHIVE_OK)
        return Failed;

    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                              archive_entry_free);
    if (!entry)
        return Failed;
    std::optional<NameCodec> codec;
    if (!collect)
        codec.emplace(charset);
    for (;;) {
        const int r = archive_read_next_header2(handle.get(), entry.get());
        if (r == ARCHIVE_EOF)
            return archive_read_close(handle.get()) == ARCHIVE_OK ? Success : Failed;
        if (r != ARCHIVE_OK)
            return headerFailure(handle.get());
        if (cancelled())
            return Cancelled;
        if (collect) {
            rawNames += archive_entry_pathname(entry.get());
        } else {
            const bool isDir = archive_entry_filetype(entry.get()) == AE_IFDIR;
            m_tree->addPath(decodeEntryName(entry.get(), *codec), isDir);
        }
    }
}

} // namespace

int loadArchive(const QString &path, KArchiveTree *tree, const bool *cancel)
{
    return loadArchive(path, tree, cancel, nullptr);
}

int loadArchive(const QString &path, KArchiveTree *tree, const bool *cancel,
                QByteArray *detectedCharset)
{
    tree->clear();
    EntryReader reader(path, tree, cancel);
    const int collected = reader.readEntries(true);
    if (collected != Success)
        return collected;

    reader.charset = detectNameCharset(reader.rawNames);
    reader.rawNames.clear();
    if (detectedCharset)
        *detectedCharset = reader.charset;
    return reader.readEntries(false);
}

QString decodeEntryName(archive_entry *entry, const QByteArray &charset)
{
    return decodeEntryName(entry, NameCodec(charset));
}
