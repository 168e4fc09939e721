#pragma once

#include <QString>
#include <QVector>

class QTextCodec;

// Decodes the entry names of an archive whose charset was not detected: a name that is valid
// UTF-8 as UTF-8, any other with a legacy code page. Distinct names stay distinct: a byte
// that the code page cannot decode becomes the lone surrogate U+DC00 + byte, which neither
// UTF-8 nor a code page gives.
class KFallbackNameDecoder
{
public:
    // A null codePage means windows-1252.
    explicit KFallbackNameDecoder(QTextCodec *codePage);

    QString toUnicode(const char *name, int length) const;

private:
    QString fromCodePage(const char *name, int length) const;
    QString fromMultiByteCodePage(const char *name, int length) const;

    QTextCodec *const m_utf8;
    QTextCodec *const m_codePage;
    // The character of each byte from 0x80 up; empty for a code page with lead bytes.
    const QVector<QChar> m_highBytes;
};
