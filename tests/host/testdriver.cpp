// Stands in for the suite's UI-automation driver, loaded by the host while it starts.
// ARCPANE_TEST_DRIVER: "gate:FILE" holds the start-up until FILE exists (at most 30 s);
// "quit" ends the event loop as soon as it runs; "heap:FILE" appends the host's heap in use,
// after trimming, to FILE as one line of bytes on every SIGUSR1 (for the soak benchmark).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <csignal>
#include <malloc.h>
#include <unistd.h>

namespace {

int wakeFds[2] = {-1, -1};

void onHeapSignal(int)
{
    const char byte = 0;
    (void)!::write(wakeFds[1], &byte, 1);
}

// The signal only wakes the GUI thread, which measures between two of its events.
void reportHeapOnSignal(const QString &file)
{
    if (::pipe(wakeFds) != 0)
        return;
    auto *notifier
        = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [file] {
        char byte;
        (void)!::read(wakeFds[0], &byte, 1);
        malloc_trim(0);
        const struct mallinfo2 info = mallinfo2();
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Append))
            out.write(QByteArray::number(quint64(info.uordblks + info.hblkhd)) + '\n');
    });
    std::signal(SIGUSR1, onHeapSignal);
}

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
    } else if (mode.startsWith(QLatin1String("heap:"))) {
        reportHeapOnSignal(mode.mid(5));
    }
}

} // namespace
