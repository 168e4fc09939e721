/*
 * Parses a message as a pipe request and, unless it is dropped, writes it out again as JSON and
 * parses that. The second result must equal the first, so a field that the parser changes or loses
 * on the way aborts.
 */
#include "fuzztargets.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "kpreviewrequest.h"

namespace {

constexpr size_t maxRequestSize = 1023;

// The request in the protocol's own form.
QString canonicalForm(const KPreviewRequest &request)
{
    // The window number travels as a decimal string, as a JSON number is a double and cannot hold
    // every 64-bit value exactly.
    const QString window = QString::number(request.window);
    QJsonObject object;
    switch (request.command) {
    case KPreviewRequest::Create:
        object = {{"cmd", "CREATE"}, {"hwndParent", window}, {"filePath", request.filePath}};
        break;
    case KPreviewRequest::Close:
        object = {{"cmd", "CLOSE"}, {"hwndPreview", window}};
        break;
    case KPreviewRequest::Quit:
        object = {{"cmd", "QUIT"}, {"quitSource", request.quitSource}};
        break;
    // fuzzPipeRequest() returns on dropped requests before it asks for this form.
    case KPreviewRequest::Dropped:
        break;
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool same(const KPreviewRequest &a, const KPreviewRequest &b)
{
    return a.command == b.command && a.window == b.window && a.filePath == b.filePath
        && a.quitSource == b.quitSource;
}

} // namespace

int fuzzPipeRequest(const uint8_t *data, size_t size)
{
    // As the server reads a message: longer ones are dropped unread, the text ends at the
    // first zero byte.
    if (size == 0 || size > maxRequestSize)
        return 0;
    // The copy is followed by a zero byte, so the conversion from constData() below stops inside
    // the buffer even when the input has no zero.
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const KPreviewRequest request
        = KPreviewRequest::parse(QString::fromUtf8(bytes.constData()).trimmed());
    if (request.command == KPreviewRequest::Dropped)
        return 0;
    // Quit is the one accepted command that may come without a window.
    if (request.command != KPreviewRequest::Quit && request.window == 0)
        abort();
    if (!same(KPreviewRequest::parse(canonicalForm(request)), request))
        abort();
    return 0;
}
