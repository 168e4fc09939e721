// Records how it was started: argv, working folder, environment, pid and parent pid, as JSON in the
// file named by ARCPANE_RECORD_FILE (written atomically). With ARCPANE_RECORD_HOLD set it
// then waits until it is killed.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSaveFile>

#include <unistd.h>

int main(int argc, char **argv)
{
    QJsonArray arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QJsonObject environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString &name : system.keys())
        environment.insert(name, system.value(name));
    const QJsonObject record{
        {QStringLiteral("argv"), arguments},           {QStringLiteral("cwd"), QDir::currentPath()},
        {QStringLiteral("env"), environment},          {QStringLiteral("pid"), qint64(::getpid())},
        {QStringLiteral("ppid"), qint64(::getppid())},
    };
    QSaveFile file(qEnvironmentVariable("ARCPANE_RECORD_FILE"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(record).toJson());
    if (!file.commit())
        return 1;
    if (qEnvironmentVariableIsSet("ARCPANE_RECORD_HOLD")) {
        for (;;)
            ::pause();
    }
    return 0;
}
