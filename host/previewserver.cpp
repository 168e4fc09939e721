#include "previewserver.h"

#include "kpreviewhostapplication.h"
#include "kpreviewrequest.h"
#include "previewprotocol.h"
#include "winevent.h"
#include "winhandle.h"
#include "winpipe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSharedPointer>

namespace {

constexpr DWORD maxRequestSize = 1023;
constexpr DWORD retryCreateMs = 200;
// A client that connects and sends nothing must not hold the single instance.
constexpr DWORD requestTimeoutMs = 5000;

// The result of one create call, shared by both threads: the call may finish after the
// server stopped waiting for it.
struct CreateCall
{
    CreateCall() : done(CreateEventW()) { }
    ~CreateCall()
    {
        if (done)
            CloseHandle(done);
    }
    std::atomic<WId> result{0};
    HANDLE done;
};

QPointer<KPreviewHostApplication> hostApplication()
{
    return qobject_cast<KPreviewHostApplication *>(QCoreApplication::instance());
}

// The pane's 32-bit handle sign-extended to 64 bits, as unsigned decimal text.
QByteArray createReply(WId handle)
{
    const quint64 extended = quint64(qint64(qint32(quint32(handle))));
    const QJsonObject reply{{QStringLiteral("hwndPreview"), QString::number(extended)}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

PreviewServer::PreviewServer(QObject *parent) : QThread(parent), stopEvent(CreateEventW()) { }

PreviewServer::~PreviewServer()
{
    runEnded.load(std::memory_order_acquire);
    if (stopEvent)
        CloseHandle(stopEvent);
}

void PreviewServer::stop()
{
    stopRequested = true;
    SetEvent(stopEvent);
}

void PreviewServer::run()
{
    while (!stopRequested) {
        pipe = CreateNamedPipeW(platform::previewPipeName);
        if (pipe == INVALID_HANDLE_VALUE) {
            WaitForSingleObject(stopEvent, retryCreateMs);
            continue;
        }
        if (!ConnectNamedPipe(pipe, stopEvent)) {
            CloseHandle(pipe);
            pipe = INVALID_HANDLE_VALUE;
            continue;
        }
        char buffer[maxRequestSize + 1] = {};
        DWORD read = 0;
        if (ReadFile(pipe, buffer, maxRequestSize, &read, stopEvent, requestTimeoutMs)
            && read > 0) {
            buffer[read] = '\0';
            handleRequest(QString::fromUtf8(buffer).trimmed());
        }
        DisconnectNamedPipe(pipe);
        CloseHandle(pipe);
        pipe = INVALID_HANDLE_VALUE;
    }
    runEnded.store(true, std::memory_order_release);
}

void PreviewServer::handleRequest(const QString &request)
{
    const KPreviewRequest parsed = KPreviewRequest::parse(request);
    if (parsed.command == KPreviewRequest::Create) {
        createPreviewAndReply(parsed.window, parsed.filePath);
    } else if (parsed.command == KPreviewRequest::Close) {
        const QPointer<KPreviewHostApplication> app = hostApplication();
        if (app) {
            const HWND hwndPreview = parsed.window;
            const auto closeFunctor = [app, hwndPreview] {
                if (app)
                    app->closePreview(WId(hwndPreview));
            };
            QMetaObject::invokeMethod(app, closeFunctor, Qt::QueuedConnection);
        }
    } else if (parsed.command == KPreviewRequest::Quit) {
        const QPointer<KPreviewHostApplication> app = hostApplication();
        if (app) {
            const QString quitSource = parsed.quitSource;
            const auto quitFunctor = [app, quitSource] {
                if (!app)
                    return;
                app->postUnzipFileOp(quitSource);
                app->closeAllPreviews();
                QCoreApplication::quit();
            };
            QMetaObject::invokeMethod(app, quitFunctor, Qt::QueuedConnection);
        }
        stopRequested = true;
    }
}

void PreviewServer::createPreviewAndReply(HWND hwndParent, const QString &filePath)
{
    const auto call = QSharedPointer<CreateCall>::create();
    const QPointer<KPreviewHostApplication> app = hostApplication();
    if (app) {
        if (!call->done)
            return;
        const auto createFunctor = [app, call, hwndParent, filePath] {
            if (app)
                call->result = app->createPreview(hwndParent, filePath);
            SetEvent(call->done);
        };
        QMetaObject::invokeMethod(app, createFunctor, Qt::QueuedConnection);
        const HANDLE waits[] = {call->done, stopEvent};
        if (WaitForMultipleObjects(2, waits, INFINITE) != WAIT_OBJECT_0)
            return;
    }
    const QByteArray reply = createReply(call->result);
    if (pipe == 0 || pipe == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    if (WriteFile(pipe, reply.constData(), DWORD(reply.size()), &written, stopEvent))
        FlushFileBuffers(pipe);
}
