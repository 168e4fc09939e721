#pragma once

#include "wintypes.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QWidget>
#include <functional>

// The file-manager side: a top window whose preview area sits in a chain of native child
// windows (its third ancestor has the class "DirectUIHWND"), the requests that put previews
// into it, and the messages that the host posts to its windows. Reports one line per event.
// Alt+P (key down, character, key up) closes the preview area and its previews (CLOSE for
// each); WM_CLOSE closes the window.
class KExplorerWindow : public QWidget, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    using Done = std::function<void()>;

    explicit KExplorerWindow(QWidget *parent = nullptr);
    ~KExplorerWindow() override;

    // Prints one line of the event log and flushes it.
    static void report(const QString &line);

    // Prints the handles of the window chain.
    void reportWindows();

    void createPreview(const QString &filePath, const Done &done);
    void closePreview(HWND pane, const Done &done);
    void quitHost(const QString &quitSource, const Done &done);
    void sendRaw(const QByteArray &message, const Done &done);
    void saveScreenshot(const QString &fileName);
    HWND lastPane() const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void request(const QString &command, const QByteArray &message,
                 const std::function<void(const QByteArray &)> &onReply);
    void postResize(HWND pane);
    bool isOwnWindow(HWND hwnd) const;
    void handleMessage(const MSG &msg);
    bool isAltPStep(const MSG &msg) const;
    void closePreviewArea(HWND view);

    QWidget *directUi = nullptr;
    QWidget *previewArea = nullptr;
    QList<QWidget *> chain; // from the "DirectUIHWND" window down to the preview area
    QList<HWND> panes;
    int altPSteps = 0; // of Alt+P seen so far
};
