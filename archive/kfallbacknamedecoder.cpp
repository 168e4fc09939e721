#include "kfallbacknamedecoder.h"

#include <QTextCodec>

namespace {

constexpr int utf8Mib = 106;
constexpr ushort escapeBase = 0xDC00;

QChar escaped(uchar byte)
{
    return QChar(ushort(escapeBase + byte));
}

// The text of bytes that the codec decodes and encodes back unchanged; empty for others.
QString exactText(QTextCodec *codec, const char *bytes, int length)
{
    const QString text = codec->toUnicode(bytes, length);
    return codec->fromUnicode(text) == QByteArray::fromRawData(bytes, length) ? text : QString();
}

// The character of each byte from 0x80 up, its escape where the code page has none; empty
// for a code page with lead bytes, which decode to nothing on their own.
QVector<QChar> highByteTable(QTextCodec *codec)
{
    QVector<QChar> table;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char single = char(byte);
        if (codec->toUnicode(&single, 1).isEmpty())
            return {};
        const QString exact = exactText(codec, &single, 1);
        table.append(exact.size() == 1 ? exact.at(0) : escaped(uchar(byte)));
    }
    return table;
}

} // namespace

KFallbackNameDecoder::KFallbackNameDecoder(QTextCodec *codePage)
    : m_utf8(QTextCodec::codecForMib(utf8Mib)),
      m_codePage(codePage ? codePage : QTextCodec::codecForName("windows-1252")),
      m_highBytes(highByteTable(m_codePage))
{ }

QString KFallbackNameDecoder::toUnicode(const char *name, int length) const
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = m_utf8->toUnicode(name, length, &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return fromCodePage(name, length);
}

QString KFallbackNameDecoder::fromCodePage(const char *name, int length) const
{
    if (m_highBytes.isEmpty())
        return fromMultiByteCodePage(name, length);
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        const uchar byte = uchar(name[i]);
        text[i] = byte < 0x80 ? QChar(byte) : m_highBytes[byte - 0x80];
    }
    return text;
}

QString KFallbackNameDecoder::fromMultiByteCodePage(const char *name, int length) const
{
    const QString whole = exactText(m_codePage, name, length);
    if (!whole.isEmpty())
        return whole;
    // Character by character: a byte pair, else a byte, else the byte's escape.
    QString text;
    for (int i = 0; i < length;) {
        const uchar byte = uchar(name[i]);
        if (byte < 0x80) {
            text += QChar(byte);
            ++i;
            continue;
        }
        const QString pair = i + 1 < length ? exactText(m_codePage, name + i, 2) : QString();
        if (!pair.isEmpty()) {
            text += pair;
            i += 2;
            continue;
        }
        const QString single = exactText(m_codePage, name + i, 1);
        text += single.isEmpty() ? QString(escaped(byte)) : single;
        ++i;
    }
    return text;
}
