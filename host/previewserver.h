#pragma once

#include "wintypes.h"

#include <QString>
#include <QThread>
#include <atomic>

// The pipe server thread: one connection at a time, one JSON request per connection (CREATE,
// CLOSE, QUIT), carried out on the GUI thread by the application object.
class PreviewServer : public QThread
{
    Q_OBJECT
public:
    explicit PreviewServer(QObject *parent);
    ~PreviewServer() override;

    // GUI thread: ends every wait of the server thread and its loop.
    void stop();

protected:
    void run() override;

private:
    void handleRequest(const QString &request);
    void createPreviewAndReply(HWND hwndParent, const QString &filePath);

    HANDLE pipe = INVALID_HANDLE_VALUE;
    std::atomic<bool> stopRequested{false};
    HANDLE stopEvent;
    // Set as run() ends and read before destruction: QThread::wait synchronises through Qt's
    // futexes, which ThreadSanitizer does not see.
    std::atomic<bool> runEnded{false};
};
