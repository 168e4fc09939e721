#pragma once

#include "kcoreapplication.h"
#include "wintypes.h"

#include <QHash>
#include <QString>
#include <QWidget>

class KCloudSvrProxy;

// The host process's application: the open preview panes and the file-manager windows that
// hold them, the pipe server, the cloud-service proxy and the AI-function configuration copy.
class KPreviewHostApplication : public KCoreApplication
{
    Q_OBJECT
public:
    KPreviewHostApplication(int& argc, char** argv);
    ~KPreviewHostApplication() override;

    KCloudSvrProxy* cloudSvrProxy() override;

    // Posts the usage event "unzipfile_op" for the action.
    void postUnzipFileOp(const QString& action);
    void initSkin();

private slots:
    void onAiFuncFpcDataChange(qint64 group, qint64 id);

private:
    QHash<WId, HWND> parents;
    KCloudSvrProxy* cloudProxy = nullptr;
};

// The AI-function configuration text stored by the host; "" when none.
QString readAiFuncConfig();

// Posts the usage event through the host application; nothing without one.
void postPaneUsageEvent(const QString& action);
