// Stands in for the suite's UI-automation driver, loaded by the host while it starts.
// ARCPANE_TEST_DRIVER: "gate:FILE" holds the start-up until FILE exists (at most 30 s);
// "quit" ends the event loop as soon as it runs.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

__attribute__((constructor)) void onLoad()
{
    const QString mode = qEnvironmentVariable("ARCPANE_TEST_DRIVER");
    if (mode.startsWith(QLatin1String("gate:"))) {
        const QString gate = mode.mid(5);
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(gate) && clock.elapsed() < 30000)
            QThread::msleep(10);
    } else if (mode == QLatin1String("quit")) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
}

} // namespace
