/*
 * Guesses the encoding of raw name bytes with uchardet.
 */
#include "detectnamecharset.h"

#include <uchardet.h>

QByteArray detectNameCharset(const QByteArray &rawNames)
{
    if (rawNames.isEmpty())
        return QByteArray();

    QByteArray charset;
    uchardet_t detector = uchardet_new();
    if (uchardet_handle_data(detector, rawNames.constData(), static_cast<size_t>(rawNames.size()))
        == 0) {
        // Ends the input so that the detector settles on a result, which must be copied before
        // uchardet_delete() frees the detector's text.
        uchardet_data_end(detector);
        charset = QByteArray(uchardet_get_charset(detector));
    }
    uchardet_delete(detector);
    return charset;
}
