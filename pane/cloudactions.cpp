#include "cloudactions.h"

#include "archivetoollaunch.h"
#include "iaccount.h"
#include "kaccountsdkproxy.h"
#include "kcloudsvrproxy.h"
#include "kcoreapplication.h"
#include "kpluginconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int startingClientDelayMs = 3000;

KCloudSvrProxy *cloudProxy()
{
    KCoreApplication *app = KCoreApplication::current();
    return app ? app->cloudSvrProxy() : nullptr;
}

} // namespace

QString uploadParameter(const QString &filePath)
{
    const QJsonObject parameter{
        {QStringLiteral("callFrom"), QStringLiteral("arcpane")},
        {QStringLiteral("files"), QJsonArray{filePath}},
        {QStringLiteral("operation"), 3},
    };
    return QString::fromLatin1(QJsonDocument(parameter).toJson(QJsonDocument::Compact).toBase64());
}

QStringList uploadArguments(const QString &library, const QString &filePath)
{
    return {QStringLiteral("run"), QStringLiteral("/instanceid=skycrate"), library,
            QStringLiteral("/options=folderselector"),
            QStringLiteral("/param=") + uploadParameter(filePath)};
}

QStringList shareArguments(const QString &filePath)
{
    return {QStringLiteral("/nimbodesk"), QStringLiteral("/fileshare"),
            QStringLiteral("/appname=arcpane"), QStringLiteral("/filePath=") + filePath};
}

QString cloudBoxLibrary()
{
    const QString folder
        = kpluginconfig::getPluginPath(QStringLiteral("skycrate"), QStringLiteral("nimbo"));
    if (folder.isEmpty())
        return QString();
    const QString library = folder + QDir::separator() + QStringLiteral("skycrate.dll");
    return QFileInfo::exists(library) ? library : QString();
}

bool ensureNimboRunning()
{
    KCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return false;
    if (proxy->checkNimboRunning())
        return true;
    return proxy->startNimboProcess(QString(), false);
}

bool ensureLoggedIn()
{
    vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk();
    vessa::IAccount *account = sdk ? sdk->getAccount(QString()) : nullptr;
    if (!account)
        return false;
    if (account->isLoggedIn())
        return true;
    sdk->login({
        {QStringLiteral("src"), QStringLiteral("arcpane")},
        {QStringLiteral("bizSrcDetail"), QStringLiteral("arcpane_login")},
        {QStringLiteral("confirmId"), sdk->generateConfirmId()},
        {QStringLiteral("bShowModal"), true},
    });
    return false;
}

void scheduleUpload(QObject *pane, const QString &filePath, const QString &library)
{
    KCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return;
    auto *timer = new QTimer(pane);
    timer->setObjectName(QStringLiteral("arcpane_upload_timer"));
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(proxy->checkNimboRunning() ? 0 : startingClientDelayMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, filePath, library] {
        timer->deleteLater();
        uploadArchiveToCloud(filePath, library);
    });
    timer->start();
}

void uploadArchiveToCloud(const QString &filePath, const QString &library)
{
    startCompactLauncher(uploadArguments(library, filePath));
}

void shareArchive(const QString &filePath)
{
    startCompactLauncher(shareArguments(filePath));
}
