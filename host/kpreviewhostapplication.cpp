#include "kpreviewhostapplication.h"

#include "hoststartup.h"
#include "kcloudsvrproxy.h"
#include "kdcinfoc.h"
#include "kfpccomb.h"
#include "kliteskin.h"
#include "klitestyle.h"
#include "kskin.h"
#include "kwindowembedder.h"
#include "previewserver.h"
#include "previewwidget.h"
#include "vrx/dirs.h"
#include "vrx/kpluginssettings.h"
#include "winwindow.h"

#include <QFileInfo>
#include <QResource>

namespace {

constexpr qint64 aiFuncConfigGroup = 60;
constexpr qint64 aiFuncConfigId = 72387;
constexpr UINT hostGoneMessage = WM_USER + 100;
constexpr unsigned long serverStopWaitMs = 1000;

QString themeFolder(const QString &moduleDir)
{
    return moduleDir + QStringLiteral("/mui/default/theme/");
}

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
    // The embedder lets go of the file-manager windows that held the panes on its next turn.
    QCoreApplication::sendPostedEvents(KWindowEmbedder::instance());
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
        it.value()->close();
        previews.erase(it);
    }
    parents.remove(hwndPreview);
}

void KPreviewHostApplication::closeAllPreviews()
{
    for (const QSharedPointer<PreviewWidget> &pane : qAsConst(previews)) {
        const QSharedPointer<PreviewWidget> held = pane;
        held->close();
    }
    previews.clear();
}

void KPreviewHostApplication::closeAllPreviewsAndParents()
{
    // The caller is a handler of one of the panes: they go with this keeper, which the event
    // loop deletes once that handler has returned.
    auto *keeper = new QObject;
    const QList<QSharedPointer<PreviewWidget>> panes = previews.values();
    connect(keeper, &QObject::destroyed, [panes] {});
    keeper->deleteLater();
    closeAllPreviews();
    for (const HWND parent : qAsConst(parents)) {
        if (IsWindow(parent))
            PostMessageA(parent, WM_CLOSE, 0, 0);
    }
    parents.clear();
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
    KDcInfoC *dcInfo = getDcInfo();
    if (!dcInfo)
        return;
    const QMap<QString, QString> fields{
        {QStringLiteral("action"), action},
        {QStringLiteral("entrance"), QStringLiteral("previewpane")},
    };
    dcInfo->postGeneralEvent(QStringLiteral("unzipfile_op"), fields, 0, 0, 1);
}

void KPreviewHostApplication::initSkin()
{
    QString moduleDir;
    if (!getModuleDir(moduleDir))
        return;
    auto *skin = new KSkin(this);
    KLiteSkinInfo info;
    info.skinName = QStringLiteral("tovizip_white");
    info.packagePath = vrx::dirs::resources(QString(), nullptr) + QStringLiteral("/res/themes/")
        + QStringLiteral("meridiantovioffice.thpk");
    info.styleName = QStringLiteral("KMeridStyle");
    info.sharedResource = QStringLiteral("meridian_shared_res.rcc");
    KLiteSkin::setDefaultBaseSkinInfo(info);
    static_cast<IKLiteSkin *>(skin)->setCurrentSkin(info.skinName, false);
    const QFileInfo subPackage(themeFolder(moduleDir) + QStringLiteral("arcpaneimp.thpk"));
    if (subPackage.exists())
        skin->addSubPackage(subPackage.baseName(), subPackage.absolutePath(), QString());
    KLiteStyle::setUIFontScaleFactor(1.0);
    QResource::registerResource(themeFolder(moduleDir) + QStringLiteral("arcpaneimp.data"),
                                QString());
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
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("arcpane"));
    settings.setValue(QStringLiteral("aifuncconfig"), entry->text());
    settings.endGroup();
}

QString readAiFuncConfig()
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("arcpane"));
    const QString text = settings.value(QStringLiteral("aifuncconfig"), QVariant()).toString();
    settings.endGroup();
    return text;
}

void postPaneUsageEvent(const QString &action)
{
    if (auto *app = qobject_cast<KPreviewHostApplication *>(QCoreApplication::instance()))
        app->postUnzipFileOp(action);
}
