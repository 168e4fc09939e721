#include "loadarchive.h"

#include <cerrno>
#include <memory>
#include <optional>

#include <QDir>
#include <QTextCodec>

#include <archive.h>
#include <archive_entry.h>

#include "ansicodepage.h"
#include "compactpath.h"
#include "detectnamecharset.h"
#include "karchivetree.h"
#include "kfallbacknamedecoder.h"
#include "klistingfile.h"
#include "listingthreads.h"

namespace {

// libarchive's error numbers on this platform; its public header doesn't define them.
constexpr int archiveErrnoFileFormat = EILSEQ;
constexpr int archiveErrnoMisc = -1;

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

int headerFailure(archive *handle)
{
    const int number = archive_errno(handle);
    const char *message = archive_error_string(handle);
    if (!message)
        return ListingFailed;
    if (number == archiveErrnoFileFormat && qstrcmp(message, "Encryption is not supported") == 0)
        return ListingEncrypted;
    if (number == archiveErrnoMisc
        && qstrcmp(message, "The archive header is encrypted, but currently not supported") == 0)
        return ListingEncrypted;
    return ListingFailed;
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
    const QString m_path;
    KArchiveTree *const m_tree;
    const bool *const m_cancel;
};

int EntryReader::readEntries(bool collect)
{
    // Only regular files are read: an empty name would be standard input, and a FIFO or a
    // device could block the listing for good before its first header. Declared before the
    // read handle, which reads through it.
    KListingFile file(m_path, m_cancel);
    if (!file.isOpen())
        return ListingFailed;
    // A cancelled pass ends without waiting for libarchive to free what it has read.
    const auto release = [&file](archive *read) {
        if (file.cancelled())
            releaseInBackground(read);
        else
            archive_read_free(read);
    };
    const std::unique_ptr<archive, decltype(release)> handle(archive_read_new(), release);
    if (!handle)
        return ListingFailed;
    archive_read_support_filter_all(handle.get());
    archive_read_support_format_all(handle.get());
    // A cancelled file fails every read, which libarchive may take for an empty file or a
    // damaged header as well.
    if (file.openArchive(handle.get()) != ARCHIVE_OK)
        return file.cancelled() ? ListingCancelled : ListingFailed;

    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                              archive_entry_free);
    if (!entry)
        return ListingFailed;
    std::optional<NameCodec> codec;
    if (!collect)
        codec.emplace(charset);
    for (;;) {
        const int r = archive_read_next_header2(handle.get(), entry.get());
        if (file.cancelled())
            return ListingCancelled;
        if (r == ARCHIVE_EOF)
            return archive_read_close(handle.get()) == ARCHIVE_OK ? ListingSuccess : ListingFailed;
        if (r != ARCHIVE_OK)
            return headerFailure(handle.get());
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
    if (collected != ListingSuccess)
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
