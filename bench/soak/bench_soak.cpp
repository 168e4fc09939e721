// Soak benchmark: creates a pane for a small archive, waits until it is listed and closes it,
// many times over, and reports the host's heap in use (after trimming, read by the test
// driver) after a warm-up and then every thousand pairs. Run by bench/soak.sh.
// Usage: bench_soak [--home DIR] ARCHIVE [PAIRS]   (default 11,000: 1,000 to warm up, then
// 10,000); the host's suite home starts as a copy of DIR.

#include "khostfixture.h"
#include "kusagelogtail.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

constexpr int warmUp = 1000;
constexpr int step = 1000;

// Waits until the host has listed one more pane; false on any other result or after 30 s.
bool waitForListing(KUsageLogTail &log)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        for (const QJsonObject &event : log.readNew()) {
            const QString action = event.value("fields").toObject().value("action").toString();
            if (action == QLatin1String("preview_success"))
                return true;
            if (action.startsWith(QLatin1String("preview_")))
                return false;
        }
        QThread::msleep(1);
    }
    return false;
}

// The host's heap in use in bytes, or -1.
qint64 heapInUse(const KHostFixture &fixture, const QString &report)
{
    // Lets the host finish the last close and free the pane's tree.
    QThread::msleep(300);
    QFile file(report);
    const qint64 before = file.size();
    ::kill(pid_t(fixture.hostProcessId()), SIGUSR1);
    QElapsedTimer clock;
    clock.start();
    while (file.size() == before && clock.elapsed() < 10000)
        QThread::msleep(5);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(before))
        return -1;
    bool ok = false;
    const qint64 bytes = file.readLine().trimmed().toLongLong(&ok);
    return ok ? bytes : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption homeOption(QStringLiteral("home"), QString(), QStringLiteral("DIR"));
    parser.addOption(homeOption);
    parser.addPositionalArgument(QStringLiteral("archive"), QString());
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty() || arguments.size() > 2) {
        std::fputs("usage: bench_soak [--home DIR] ARCHIVE [PAIRS]\n", stderr);
        return 2;
    }
    const QString archive = arguments.first();
    const int pairs = arguments.size() > 1 ? arguments.last().toInt() : warmUp + 10 * step;
    QWidget window;
    window.resize(800, 600);
    window.show();
    const HWND parent = HWND(window.winId());

    KHostFixture fixture;
    const QString report = fixture.filePath(QStringLiteral("heap.txt"));
    fixture.installDriver(QStringLiteral("heap:") + report);
    if ((parser.isSet(homeOption) && !fixture.copyHome(parser.value(homeOption)))
        || !fixture.start()) {
        std::fputs("the host did not start\n", stderr);
        return 1;
    }
    KUsageLogTail log(fixture.filePath(QStringLiteral("home/logs/usage.jsonl")));

    std::printf("archive: %s\n", qPrintable(archive));
    std::printf("%8s %14s %18s\n", "pairs", "heap in use", "since warm-up");
    qint64 base = -1;
    qint64 last = -1;
    qint64 low = -1;
    qint64 high = -1;
    QElapsedTimer clock;
    clock.start();
    for (int done = 1; done <= pairs; ++done) {
        const HWND pane = fixture.create(parent, archive);
        if (!pane || !waitForListing(log)) {
            std::fprintf(stderr, "pair %d: the pane was not listed\n", done);
            return 1;
        }
        fixture.close(pane);
        if (done < warmUp || (done - warmUp) % step != 0)
            continue;
        last = heapInUse(fixture, report);
        if (base < 0)
            base = low = high = last;
        low = std::min(low, last);
        high = std::max(high, last);
        std::printf("%8d %11.1f kB %+15.1f kB\n", done, last / 1024.0, (last - base) / 1024.0);
        std::fflush(stdout);
    }
    fixture.quit(QStringLiteral("soak"));
    fixture.waitForExit();
    const int measured = pairs - warmUp - (pairs - warmUp) % step;
    if (base >= 0 && measured > 0)
        std::printf("growth after the first %d pairs: %.1f kB over %d pairs, %.2f kB per 1,000; "
                    "readings from %+.1f to %+.1f kB (%.0f s)\n",
                    warmUp, (last - base) / 1024.0, measured,
                    (last - base) / 1024.0 * step / measured, (low - base) / 1024.0,
                    (high - base) / 1024.0, clock.elapsed() / 1000.0);
    return 0;
}
