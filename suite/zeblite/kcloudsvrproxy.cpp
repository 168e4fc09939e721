#include "kcloudsvrproxy.h"

#include "vrx/dirs.h"
#include "vrx/kprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// The executable and the first two words of the process's command line: a script shows
// as its interpreter followed by the script's path.
QStringList programsOf(const QString &procDir)
{
    QStringList programs{QFileInfo(procDir + QStringLiteral("/exe")).canonicalFilePath()};
    QFile cmdline(procDir + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> words = cmdline.readAll().split('\0');
        for (int i = 0; i < qMin(2, words.size()); ++i)
            programs << QFileInfo(QFile::decodeName(words.at(i))).canonicalFilePath();
    }
    return programs;
}

} // namespace

KCloudSvrProxy::KCloudSvrProxy(QObject *parent) : QObject(parent) { }

bool KCloudSvrProxy::checkNimboRunning() const
{
    const QString client = QFileInfo(nimboExePath()).canonicalFilePath();
    if (client.isEmpty())
        return false;
    const QDir proc(QStringLiteral("/proc"));
    const uint uid = ::getuid();
    for (const QFileInfo &entry : proc.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        entry.fileName().toLongLong(&isPid);
        if (isPid && entry.ownerId() == uid
            && programsOf(entry.absoluteFilePath()).contains(client))
            return true;
    }
    return false;
}

bool KCloudSvrProxy::startNimboProcess(const QString &startArg, bool showWindow)
{
    QStringList args;
    if (!startArg.isEmpty())
        args << startArg;
    if (showWindow)
        args << QStringLiteral("/:showtofront");
    return vrx::vardo::KProcess::StartDetach(nimboExePath(), args, QString(), nullptr);
}

QString KCloudSvrProxy::nimboExePath()
{
    return vrx::dirs::frameworks(QStringLiteral("nimbo.exe"), nullptr);
}
