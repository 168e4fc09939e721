#pragma once

#include <QString>
#include <QStringList>

// Starts the program detached like vrx::vardo::KProcess::StartDetach, inside the launch's
// scenario (KScenarioEnv over the arguments joined with spaces), which is restored right after
// the call whatever its outcome. Returns the launch's result.
bool startDetachElevated(const QString &program, const QStringList &args, const QString &workDir,
                         qint64 *pid);
