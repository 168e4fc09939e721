#include "archivetoollaunch.h"

#include "vrx/dirs.h"
#include "vrx/kprocess.h"

namespace {

QStringList archiveToolPrefix()
{
    return {QStringLiteral("Run"), QStringLiteral("/InstanceId:ToviCloudSvr"),
            QStringLiteral("tovicloudsvrimp.dll"), QStringLiteral("/run_app_raw"),
            QStringLiteral("/app_id=tovizip")};
}

} // namespace

QStringList archiveToolArguments(const QString &action, const QString &filePath,
                                 const QString &selectPath)
{
    return archiveToolPrefix() << QStringLiteral("/action=") + action
                               << QStringLiteral("/file=") + filePath
                               << QStringLiteral("/select_path=") + selectPath;
}

QStringList aiFuncArguments(const QString &filePath, const QString &selectPath,
                            const QString &funcKey)
{
    return archiveToolArguments(QStringLiteral("preview_open_file_with_aifunc"), filePath,
                                selectPath)
        << QStringLiteral("/ai_func_key=") + funcKey;
}

void startCompactLauncher(const QStringList &arguments)
{
    vrx::vardo::KProcess::StartDetach(vrx::dirs::compactLaunchExePath(), arguments, QString(),
                                      nullptr);
}
