#pragma once

#include "kcoreapplication.h"
#include "wintypes.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class KCloudSvrProxy;
class PreviewServer;
class PreviewWidget;

// The host process's application: the open preview panes and the file-manager windows that
// hold them, the pipe server, the cloud-service proxy and the AI-function configuration copy.
class KPreviewHostApplication : public KCoreApplication
{
    Q_OBJECT
public:
    KPreviewHostApplication(int &argc, char **argv);
    ~KPreviewHostApplication() override;

    // Creates a pane for the archive inside the file-manager window, shows it and records it;
    // returns the pane's window handle.
    WId createPreview(HWND hwndParent, const QString &filePath);
    // A handle that no pane has changes nothing.
    void closePreview(WId hwndPreview);
    // Closes every pane; their file-manager windows stay recorded for the shutdown message.
    void closeAllPreviews();
    // Closes every pane and asks their file-manager windows to close. Panes are deleted once
    // the event loop has control again, so a pane's own handler may call it.
    void closeAllPreviewsAndParents();

    KCloudSvrProxy *cloudSvrProxy() override;
    // Starts the pipe server and the AI-function configuration watch.
    void startPreviewServer();

    // Posts the usage event "unzipfile_op" for the action.
    void postUnzipFileOp(const QString &action);
    void initSkin();

private slots:
    void onAiFuncFpcDataChange(qint64 group, qint64 id);

private:
    QHash<WId, QSharedPointer<PreviewWidget>> previews;
    QHash<WId, HWND> parents;
    KCloudSvrProxy *cloudProxy = nullptr;
    PreviewServer *server = nullptr;
};
