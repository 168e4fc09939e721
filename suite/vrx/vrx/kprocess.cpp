#include "vrx/kprocess.h"

#include "vrx/jsonlog.h"
#include "winenvironment.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QUrl>

namespace vrx::vardo {
namespace {

bool start(const QString &program, const QStringList &args, const QString &workDir, qint64 *pid)
{
    // Qt starts the program in the caller's folder when workDir cannot be entered.
    if (program.isEmpty() || (!workDir.isEmpty() && !QFileInfo(workDir).isDir()))
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(platform::processEnvironment());
    return process.startDetached(pid);
}

} // namespace

bool KProcess::StartDetach(const QString &program, const QStringList &args, const QString &workDir,
                           qint64 *pid)
{
    const bool started = start(program, args, workDir, pid);
    jsonlog::append(QStringLiteral("launch.jsonl"),
                    {
                        {QStringLiteral("program"), program},
                        {QStringLiteral("args"), QJsonArray::fromStringList(args)},
                        {QStringLiteral("workDir"), workDir},
                        {QStringLiteral("started"), started},
                    });
    return started;
}

bool KProcess::checkUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().isEmpty();
}

} // namespace vrx::vardo
