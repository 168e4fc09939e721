#pragma once

#include "ikpreviewpanehost.h"
#include "kcoreapplication.h"
#include "wintypes.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class KCloudSvrProxy;
class PreviewServer;
class PreviewWidget;

// The host process's application: the open preview panes and the file-manager windows that
// hold them, the pipe server, the cloud-service proxy and the AI-function configuration copy.
// A closed pane leaves its window and the screen at once and is deleted once the event loop has
// control again: a handler of the pane may still be running (a menu's or a dialog's loop also
// serves the pipe's CLOSE and QUIT, and the disable dialog's end closes every pane).
class KPreviewHostApplication : public KCoreApplication, public IKPreviewPaneHost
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
    // Closes every pane and asks their file-manager windows to close.
    void closeAllPreviewsAndParents() override;

    KCloudSvrProxy *cloudSvrProxy() override;
    // Starts the pipe server and the AI-function configuration watch.
    void startPreviewServer();

    // Posts the usage event "unzipfile_op" for the action.
    void postUnzipFileOp(const QString &action);
    void initSkin();

private slots:
    void onAiFuncFpcDataChange(qint64 group, qint64 id);

private:
    void retirePane(const QSharedPointer<PreviewWidget> &pane);
    void releaseRetiredPanes();

    QHash<WId, QSharedPointer<PreviewWidget>> previews;
    QHash<WId, HWND> parents;
    // Closed panes that the event loop deletes on its next turn.
    QList<QSharedPointer<PreviewWidget>> retiredPanes;
    KCloudSvrProxy *cloudProxy = nullptr;
    PreviewServer *server = nullptr;
};
