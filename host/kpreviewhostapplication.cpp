#include "kpreviewhostapplication.h"

#include "aifuncconfig.h"
#include "hoststartup.h"
#include "kcloudsvrproxy.h"
#include "kfpccomb.h"
#include "kwindowembedder.h"
#include "paneskin.h"
#include "previewserver.h"
#include "previewwidget.h"
#include "usageevent.h"
#include "winwindow.h"

#include <QResource>
#include <QTimer>

namespace {

constexpr qint64 aiFuncConfigGroup = 60;
constexpr qint64 aiFuncConfigId = 72387;
constexpr UINT hostGoneMessage = WM_USER + 100;
constexpr unsigned long serverStopWaitMs = 1000;

} // namespace

KPreviewHostApplication::KPreviewHostApplication(int &argc, char **argv)
    : KCoreApplication(argc, argv, QStringLiteral("arcpane"), QStringLiteral("rarevo"),
                       QStringLiteral("6.0"), false)
{ }

KPreviewHostApplication::~KPreviewHostApplication()
{
    for (const QString &path : languageIconResources())
        QResource::unregisterResource(path, QString());
    if (server) {
        server->stop();
        server->wait(serverStopWaitMs);
    }
    for (const HWND parent : qAsConst(parents)) {
        if (IsWindow(parent))
            PostMessageA(parent, hostGoneMessage, 0, 0);
    }
    parents.clear();
    previews.clear();
    retiredPanes.clear();
    // The embedder lets go of the file-manager windows that held the panes on its next turn.
    QCoreApplication::sendPostedEvents(KWindowEmbedder::instance());
    // The panes' windows are gone before the process is.
    platform::flushWindowRequests();
}

WId KPreviewHostApplication::createPreview(HWND hwndParent, const QString &filePath)
{
    const QSharedPointer<PreviewWidget> pane(new PreviewWidget(filePath, hwndParent));
    const WId handle = pane->winId();
    SetParent(HWND(handle), hwndParent);
    pane->show();
    previews.insert(handle, pane);
    parents.insert(handle, hwndParent);
    return handle;
}

void KPreviewHostApplication::closePreview(WId hwndPreview)
{
    const auto it = previews.find(hwndPreview);
    if (it != previews.end()) {
        retirePane(it.value());
        previews.erase(it);
    }
    parents.remove(hwndPreview);
}

void KPreviewHostApplication::closeAllPreviews()
{
    for (const QSharedPointer<PreviewWidget> &pane : qAsConst(previews))
        retirePane(pane);
    previews.clear();
}

void KPreviewHostApplication::closeAllPreviewsAndParents()
{
    closeAllPreviews();
    for (const HWND parent : qAsConst(parents)) {
        if (IsWindow(parent))
            PostMessageA(parent, WM_CLOSE, 0, 0);
    }
    parents.clear();
}

void KPreviewHostApplication::retirePane(const QSharedPointer<PreviewWidget> &pane)
{
    pane->close();
    SetParent(HWND(pane->winId()), 0);
    if (retiredPanes.isEmpty())
        QTimer::singleShot(0, this, &KPreviewHostApplication::releaseRetiredPanes);
    retiredPanes.append(pane);
}

void KPreviewHostApplication::releaseRetiredPanes()
{
    retiredPanes.clear();
}

KCloudSvrProxy *KPreviewHostApplication::cloudSvrProxy()
{
    if (!cloudProxy)
        cloudProxy = new KCloudSvrProxy(this);
    return cloudProxy;
}

void KPreviewHostApplication::startPreviewServer()
{
    server = new PreviewServer(this);
    server->start(QThread::InheritPriority);
    if (KFpccomb *service = KFpccomb::getInstance())
        service->addWatch(aiFuncConfigGroup, aiFuncConfigId, this,
                          SLOT(onAiFuncFpcDataChange(qint64, qint64)));
}

void KPreviewHostApplication::postUnzipFileOp(const QString &action)
{
    postPaneUsageEvent(action);
}

void KPreviewHostApplication::initSkin()
{
    QString moduleDir;
    if (getModuleDir(moduleDir))
        setupPaneSkin(this, moduleDir);
}

void KPreviewHostApplication::onAiFuncFpcDataChange(qint64 group, qint64 id)
{
    if (group != aiFuncConfigGroup || id != aiFuncConfigId)
        return;
    KFpccomb *service = KFpccomb::getInstance();
    if (!service)
        return;
    const QSharedPointer<KFpccombData> entry = service->getData(aiFuncConfigGroup, aiFuncConfigId);
    if (!entry)
        return;
    storeAiFuncConfig(entry->text());
}
