#pragma once

#include <QString>
#include <QStringList>

namespace vrx::vardo {

class KProcess
{
public:
    // Starts program detached with args as its argument list (no shell), in workDir
    // (empty: the caller's folder) and the caller's environment, with the variables that the
    // process set itself (platform::processEnvironment). Returns at once; true
    // when the program was started, false when workDir is no folder. pid, when given, receives the
    // process id. Every call is logged to <home>/logs/launch.jsonl: "program", "args",
    // "workDir" and whether it "started".
    static bool StartDetach(const QString &program, const QStringList &args, const QString &workDir,
                            qint64 *pid);
    // True for an http or https URL with a host.
    static bool checkUrl(const QString &url);
};

} // namespace vrx::vardo
