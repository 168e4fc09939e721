#include "elevatedlaunch.h"

#include "kscenarioenv.h"
#include "vrx/kprocess.h"
#include "widestring.h"

bool startDetachElevated(const QString &program, const QStringList &args, const QString &workDir,
                         qint64 *pid)
{
    const KScenarioEnv scenario(u"VardoStartElevated", platform::toWide(program).c_str(),
                                platform::toWide(args.join(QLatin1Char(' '))).c_str());
    return vrx::vardo::KProcess::StartDetach(program, args, workDir, pid);
}
