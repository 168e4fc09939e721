// Downloads benchmark: fetches one picture URL with the promotion picture downloader, as a
// pane does, and reports the outcome, the time to it and the process's resident size: idle
// before the batch, the peak while it runs (sampled every 5 ms) and after it. A batch that
// takes the process more than 1 GiB above idle, or that has no outcome after the wait, is
// stopped there. Run by bench/downloads.sh.
// Usage: bench_downloads URL [WAIT_SECONDS]   (default 150)

#include "kcorvelresdownloader.h"
#include "vrx/dirs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kStopAbove = 1024 * kMiB;

// The resident size in bytes, from /proc/self/statm.
qint64 residentSize()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : -1;
}

// Samples the resident size on a thread of its own, so that a busy event loop does not hide
// the peak; ends the process once it is kStopAbove over idle.
class Sampler
{
public:
    explicit Sampler(qint64 idle) : m_idle(idle), m_peak(idle)
    {
        m_clock.start();
        m_thread = std::thread([this] { run(); });
    }
    ~Sampler()
    {
        m_stop = true;
        m_thread.join();
    }
    qint64 peak() const
    {
        return m_peak;
    }

private:
    void run()
    {
        while (!m_stop) {
            const qint64 now = residentSize();
            if (now > m_peak)
                m_peak = now;
            if (now - m_idle > kStopAbove) {
                std::printf("stopped: %+.0f MB over idle after %.1f s, no outcome yet\n",
                            (now - m_idle) / 1e6, m_clock.elapsed() / 1000.0);
                std::fflush(stdout);
                std::_Exit(3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    const qint64 m_idle;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_stop{false};
    QElapsedTimer m_clock;
    std::thread m_thread;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fputs("usage: bench_downloads URL [WAIT_SECONDS]\n", stderr);
        return 2;
    }
    const QString url = arguments.at(1);
    const int wait = arguments.size() > 2 ? arguments.at(2).toInt() : 150;
    const QString dir = vrx::dirs::halvaneHome() + QStringLiteral("/pictures");
    QDir().mkpath(dir);

    KCorvelResDownloader downloader;
    const qint64 idle = residentSize();
    bool finished = false;
    QMap<QString, QString> files;
    QElapsedTimer clock;
    {
        Sampler sampler(idle);
        clock.start();
        downloader.download({url}, dir, [&](const QMap<QString, QString> &result) {
            files = result;
            finished = true;
        });
        while (!finished && clock.elapsed() < wait * 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        if (!finished) {
            std::printf("%s: no outcome after %d s; peak %+.1f MB over idle\n", qPrintable(url),
                        wait, (sampler.peak() - idle) / 1e6);
            return 1;
        }
        std::printf("%s: %s after %.2f s; idle %.1f MB, peak %+.1f MB, after %+.1f MB\n",
                    qPrintable(url), files.isEmpty() ? "refused" : "stored",
                    clock.elapsed() / 1000.0, idle / 1e6, (sampler.peak() - idle) / 1e6,
                    (residentSize() - idle) / 1e6);
    }
    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    std::printf("  files left: %s\n", left.isEmpty() ? "none" : qPrintable(left.join(' ')));
    return 0;
}
