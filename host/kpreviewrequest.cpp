#include "kpreviewrequest.h"

#include "jsonparse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A window handle as the requests carry it: unsigned decimal text, non-zero; its low 32 bits.
bool readHandle(const QJsonValue &value, HWND *handle)
{
    bool ok = false;
    const qulonglong number = value.toString().toULongLong(&ok, 10);
    if (!ok || number == 0)
        return false;
    *handle = HWND(number & 0xFFFFFFFFu);
    return true;
}

} // namespace

KPreviewRequest KPreviewRequest::parse(const QString &text)
{
    KPreviewRequest request;
    const QJsonDocument document = platform::parseJson(text.toUtf8());
    if (!document.isObject())
        return request;
    const QJsonObject object = document.object();
    const QJsonValue cmd = object.value(QLatin1String("cmd"));
    if (!cmd.isString())
        return request;
    const QString command = cmd.toString();

    if (command == QLatin1String("CREATE")) {
        const QJsonValue parent = object.value(QLatin1String("hwndParent"));
        const QJsonValue filePath = object.value(QLatin1String("filePath"));
        // A path holding a zero would end early in the file calls.
        if (parent.isString() && filePath.isString() && !filePath.toString().contains(QChar())
            && readHandle(parent, &request.window)) {
            request.command = Create;
            request.filePath = filePath.toString();
        }
    } else if (command == QLatin1String("CLOSE")) {
        if (readHandle(object.value(QLatin1String("hwndPreview")), &request.window))
            request.command = Close;
    } else if (command == QLatin1String("QUIT")) {
        request.command = Quit;
        request.quitSource = object.value(QLatin1String("quitSource")).toString();
    }
    return request;
}
