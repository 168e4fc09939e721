// Host benchmark, run by bench/host.sh with tree.zip (the benchmark's other archives beside it;
// million.zip, three-million.zip and, where the file system has holes, the 10 GB junk.zip are
// made there when missing):
// - how long N panes created at once take until all are listed, against N times one pane
//   alone, and how long the newest of them waits for its listing;
// - the CREATE round trip right after closing a listed pane of a million entries, against an
//   idle one, and right after closing a pane that is still reading the central directory of a
//   million or three million entries, or scanning the junk file;
// - the CREATE round trip (connect, request, reply) while the panes of earlier requests are
//   still listing, against the pure socket round trip of the same client to a server that
//   answers at once.
// With a suite home and a count of panes (bench/pane.sh), the CREATE round trip while that many
// panes of that home stay open.

#include "khostfixture.h"
#include "kusagelogtail.h"
#include "previewprotocol.h"
#include "winevent.h"
#include "winhandle.h"
#include "winpipe.h"
#include "winwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every pane stays open, so the listings of the earlier requests run (or wait for a listing
// thread) while the later requests come.
constexpr int requests = 300;
constexpr int simultaneous = 15;
constexpr int runs = 5;
constexpr int largeRuns = 7;
constexpr int millionEntries = 1000000;
constexpr qint64 junkBytes = qint64(10) << 30;
// CREATE requests beside the panes kept open; each new pane lists to the end before the next.
constexpr int openRequests = 100;

QByteArray createRequest(HWND parent, const QString &filePath)
{
    const QJsonObject request{
        {"cmd", "CREATE"}, {"hwndParent", QString::number(parent)}, {"filePath", filePath}};
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

struct Figures
{
    double median;
    double p99;
    double max;
};

Figures figures(QVector<double> milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    const int n = milliseconds.size();
    return {milliseconds[n / 2], milliseconds[std::min(n - 1, int(n * 0.99))], milliseconds.last()};
}

double median(const QVector<double> &milliseconds)
{
    return figures(milliseconds).median;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-44s median %8.3f ms   p99 %8.3f ms   max %8.3f ms\n", what, f.median, f.p99,
                f.max);
}

// Answers every request at once with a reply of the host's size, on the host's pipe.
class ImmediateServer : public QThread
{
public:
    ImmediateServer() : stop(CreateEventW()) { }
    ~ImmediateServer() override
    {
        SetEvent(stop);
        wait();
        CloseHandle(stop);
    }

protected:
    void run() override
    {
        const QByteArray reply = R"({"hwndPreview":"4194310"})";
        for (;;) {
            const HANDLE pipe = CreateNamedPipeW(platform::previewPipeName);
            if (pipe == INVALID_HANDLE_VALUE)
                return;
            char buffer[1024];
            DWORD read = 0;
            DWORD written = 0;
            const bool served = ConnectNamedPipe(pipe, stop)
                && ReadFile(pipe, buffer, 1023, &read, stop, 5000)
                && WriteFile(pipe, reply.constData(), DWORD(reply.size()), &written, stop);
            DisconnectNamedPipe(pipe);
            CloseHandle(pipe);
            if (!served && WaitForSingleObject(stop, 0) == WAIT_OBJECT_0)
                return;
        }
    }

private:
    HANDLE stop;
};

QVector<double> roundTrips(const KHostFixture &fixture, const QByteArray &request, int count)
{
    QVector<double> milliseconds;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray reply = fixture.request(request);
        milliseconds.append(clock.nsecsElapsed() / 1e6);
        if (reply.isEmpty())
            std::fprintf(stderr, "request %d: no reply\n", i);
    }
    return milliseconds;
}

struct Event
{
    QString action;
    QDateTime time;
};

// The host's usage events as they come.
class Events
{
public:
    explicit Events(const KHostFixture &fixture)
        : tail(fixture.filePath(QStringLiteral("home/logs/usage.jsonl")))
    { }

    // Forgets the events so far.
    void restart()
    {
        tail.readNew();
        seen.clear();
    }

    void update()
    {
        for (const QJsonObject &event : tail.readNew()) {
            seen.append({event.value("fields").toObject().value("action").toString(),
                         QDateTime::fromString(event.value("time").toString(), Qt::ISODateWithMs)});
        }
    }

    // Waits until count events of the action have come since the restart (at most 120 s);
    // false when they did not.
    bool waitFor(const QString &action, int count)
    {
        QElapsedTimer clock;
        clock.start();
        for (update(); times(action).size() < count; update()) {
            if (clock.elapsed() > 120000)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    QVector<QDateTime> times(const QString &action) const
    {
        QVector<QDateTime> found;
        for (const Event &event : seen) {
            if (event.action == action)
                found.append(event.time);
        }
        return found;
    }

private:
    KUsageLogTail tail;
    QVector<Event> seen;
};

void closeAll(const KHostFixture &fixture, QVector<HWND> *panes)
{
    for (const HWND pane : qAsConst(*panes))
        fixture.close(pane);
    panes->clear();
}

QStringList copies(const QString &archive, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(archive);
    return list;
}

// Seconds of processor time that the process has used so far, user and system.
struct CpuTime
{
    double user = 0;
    double system = 0;
};

CpuTime cpuTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // The fields after the command name, which ends with the last ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double tick = double(sysconf(_SC_CLK_TCK));
    return {fields.value(11).toDouble() / tick, fields.value(12).toDouble() / tick};
}

// Creates panes for the archives one right after the other and waits until count of them have
// posted the action.
QVector<HWND> openAtOnce(const KHostFixture &fixture, Events &events, HWND parent,
                         const QStringList &archives, const QString &action, int count)
{
    events.restart();
    QVector<HWND> open;
    for (const QString &archive : archives)
        open.append(fixture.create(parent, archive));
    if (!events.waitFor(action, count))
        std::fprintf(stderr, "not %d times %s in time\n", count, qPrintable(action));
    return open;
}

// Milliseconds from the first pane's "loading" until the last of the panes was listed.
QVector<double> listingSpans(const KHostFixture &fixture, Events &events, HWND parent,
                             const QString &archive, int panes)
{
    const QString listed = QStringLiteral("preview_success");
    QVector<double> spans;
    for (int run = 0; run < runs; ++run) {
        QVector<HWND> open
            = openAtOnce(fixture, events, parent, copies(archive, panes), listed, panes);
        spans.append(
            events.times(QStringLiteral("loading")).first().msecsTo(events.times(listed).last()));
        closeAll(fixture, &open);
    }
    return spans;
}

// Milliseconds from the newest pane's "loading" to its result while the older panes list;
// the newest pane's archive has encrypted headers, so its own listing takes no time.
QVector<double> newestWaits(const KHostFixture &fixture, Events &events, HWND parent,
                            const QString &archive, const QString &encrypted)
{
    const QString result = QStringLiteral("preview_encrypt");
    QVector<double> waits;
    for (int run = 0; run < runs; ++run) {
        QVector<HWND> open = openAtOnce(fixture, events, parent,
                                        copies(archive, simultaneous - 1) << encrypted, result, 1);
        waits.append(
            events.times(QStringLiteral("loading")).last().msecsTo(events.times(result).first()));
        closeAll(fixture, &open);
    }
    return waits;
}

// The round trip of one CREATE; the pane is closed once it is listed, so that no event of it
// comes later.
double createRoundTrip(const KHostFixture &fixture, Events &events, HWND parent,
                       const QString &archive)
{
    events.restart();
    QElapsedTimer clock;
    clock.start();
    const HWND pane = fixture.create(parent, archive);
    const double milliseconds = clock.nsecsElapsed() / 1e6;
    if (!events.waitFor(QStringLiteral("preview_success"), 1))
        std::fputs("the pane was not listed in time\n", stderr);
    fixture.close(pane);
    return milliseconds;
}

// The CREATE round trip right after the CLOSE of a listed pane of the large archive.
QVector<double> createsAfterClose(const KHostFixture &fixture, Events &events, HWND parent,
                                  const QString &large, const QString &tiny)
{
    QVector<double> milliseconds;
    for (int run = 0; run < largeRuns; ++run) {
        events.restart();
        const HWND pane = fixture.create(parent, large);
        if (!events.waitFor(QStringLiteral("preview_success"), 1))
            std::fputs("the large pane was not listed in time\n", stderr);
        QThread::msleep(500);
        fixture.close(pane);
        milliseconds.append(createRoundTrip(fixture, events, parent, tiny));
        QThread::msleep(2000);
    }
    return milliseconds;
}

// The CREATE round trip right after the CLOSE of a pane that is still listing the archive, the
// close coming after delayMs.
QVector<double> createsAfterCancel(const KHostFixture &fixture, Events &events, HWND parent,
                                   const QString &archive, int delayMs, const QString &tiny)
{
    QVector<double> milliseconds;
    for (int run = 0; run < largeRuns; ++run) {
        events.restart();
        const HWND pane = fixture.create(parent, archive);
        QThread::msleep(ulong(delayMs));
        fixture.close(pane);
        QElapsedTimer clock;
        clock.start();
        const HWND next = fixture.create(parent, tiny);
        milliseconds.append(clock.nsecsElapsed() / 1e6);
        if (!events.waitFor(QStringLiteral("preview_success"), 1)
            || events.times(QStringLiteral("preview_cancel")).size() != 1)
            std::fputs("the pane was not closed while it listed\n", stderr);
        fixture.close(next);
        QThread::msleep(500);
    }
    return milliseconds;
}

// Makes a zip of entryCount entries at path unless it is there; false on failure.
bool ensureSampleArchive(const QString &path, int entryCount)
{
    if (QFile::exists(path))
        return true;
    std::printf("making %s ...\n", qPrintable(path));
    std::fflush(stdout);
    return writeSampleArchive(path, entryCount);
}

// A partly downloaded large zip: a local header's signature, then zeros; a file with a hole,
// made unless it is there. False when the file system stores the zeros.
bool ensureJunkArchive(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly) || file.write("PK\x03\x04") != 4
            || !file.resize(junkBytes))
            return false;
        file.close();
    }
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0
        && qint64(status.st_blocks) * 512 < junkBytes / 2)
        return true;
    file.remove();
    return false;
}

// Waits until the host's log in its suite home holds text count times; false after a minute.
bool waitForLines(const KHostFixture &fixture, const QString &log, const QByteArray &text,
                  int count)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        QFile file(fixture.filePath(QStringLiteral("home/logs/") + log));
        if (file.open(QIODevice::ReadOnly) && file.readAll().count(text) >= count)
            return true;
        QThread::msleep(20);
    }
    return false;
}

// The listing figures, and the CREATE round trips while the earlier panes list (every pane
// stays open); the archives beside tree are the benchmark's others.
int listingRun(KHostFixture &fixture, HWND parent, const QString &tree)
{
    const QDir data = QFileInfo(tree).dir();
    const QString tiny = data.filePath(QStringLiteral("tiny.zip"));
    const QString encrypted = data.filePath(QStringLiteral("headers-encrypted.7z"));
    const QString million = data.filePath(QStringLiteral("million.zip"));
    const QString threeMillion = data.filePath(QStringLiteral("three-million.zip"));
    const QString junk = data.filePath(QStringLiteral("junk.zip"));
    if (!ensureSampleArchive(million, millionEntries)
        || !ensureSampleArchive(threeMillion, 3 * millionEntries)) {
        std::fputs("could not make the large archives\n", stderr);
        return 1;
    }
    const bool withJunk = ensureJunkArchive(junk);
    const QByteArray request = createRequest(parent, tree);

    QVector<double> floor;
    {
        ImmediateServer server;
        server.start();
        floor = roundTrips(fixture, request, requests);
    }

    if (!fixture.start()) {
        std::fputs("the host did not start\n", stderr);
        return 1;
    }
    Events events(fixture);
    const double one = median(listingSpans(fixture, events, parent, tree, 1));
    const CpuTime before = cpuTime(fixture.hostProcessId());
    const double all = median(listingSpans(fixture, events, parent, tree, simultaneous));
    const CpuTime after = cpuTime(fixture.hostProcessId());
    const double newest = median(newestWaits(fixture, events, parent, tree, encrypted));

    // The closes of the panes still listing end first.
    QThread::msleep(1000);
    QVector<double> idle;
    for (int run = 0; run < runs; ++run)
        idle.append(createRoundTrip(fixture, events, parent, tiny));
    const QVector<double> afterClose = createsAfterClose(fixture, events, parent, million, tiny);
    // Both are still in the central directory then, which takes libarchive a good part of the
    // listing's first pass; the junk file is being scanned.
    const QVector<double> millionCancel
        = createsAfterCancel(fixture, events, parent, million, 200, tiny);
    const QVector<double> threeMillionCancel
        = createsAfterCancel(fixture, events, parent, threeMillion, 500, tiny);
    const QVector<double> junkCancel = withJunk
        ? createsAfterCancel(fixture, events, parent, junk, 1000, tiny)
        : QVector<double>();

    events.restart();
    const QVector<double> create = roundTrips(fixture, request, requests);
    events.update();
    const int finished = events.times(QStringLiteral("preview_success")).size();
    fixture.quit(QStringLiteral("bench"));
    fixture.waitForExit();

    std::printf("archive: %s\n", qPrintable(tree));
    std::printf("listing of one pane alone: %.0f ms (median of %d)\n", one, runs);
    std::printf("%d panes at once until all are listed: %.0f ms (median of %d), %.2f x %d times "
                "one pane\n",
                simultaneous, all, runs, all / (simultaneous * one), simultaneous);
    std::printf("host processor time for those %d runs: %.1f s user, %.1f s system\n", runs,
                after.user - before.user, after.system - before.system);
    std::printf("newest of %d panes, from its loading to its result: %.0f ms (median of %d)\n",
                simultaneous, newest, runs);
    print("CREATE round trip, idle", figures(idle));
    print("CREATE right after closing a 1,000,000-entry pane", figures(afterClose));
    print("... closing one in its central directory", figures(millionCancel));
    print("... closing a 3,000,000-entry one there", figures(threeMillionCancel));
    if (withJunk)
        print("... closing a 10 GB junk file's after 1 s", figures(junkCancel));
    else
        std::puts("no 10 GB junk file: the file system has no holes");
    print("socket round trip (floor)", figures(floor));
    print("CREATE round trip while listings run", figures(create));
    std::printf("%d CREATE requests; listings finished by the last reply: %d of %d\n", requests,
                finished, requests);
    return 0;
}

// The CREATE round trips while open panes of the suite home stay open, listed and set up
// (their banners shown).
int openPanesRun(KHostFixture &fixture, HWND parent, const QString &archive, const QString &home,
                 int open)
{
    if (!fixture.copyHome(home) || !fixture.start()) {
        std::fputs("the host did not start with the suite home\n", stderr);
        return 1;
    }
    for (int i = 0; i < open; ++i)
        fixture.create(parent, archive);
    const bool listed = waitForLines(fixture, QStringLiteral("usage.jsonl"),
                                     "\"action\":\"preview_success\"", open);
    const bool shown
        = waitForLines(fixture, QStringLiteral("corvel.jsonl"), "\"location\":\"arcpane\"", open);
    // Each measured pane lists to the end and is closed before the next request: a pane that
    // still lists, or is being freed, would hold the next CREATE up.
    const QByteArray request = createRequest(parent, archive);
    QVector<double> create;
    bool settled = true;
    for (int i = 0; i < openRequests && settled; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray reply = fixture.request(request);
        create.append(clock.nsecsElapsed() / 1e6);
        settled = waitForLines(fixture, QStringLiteral("usage.jsonl"),
                               "\"action\":\"preview_success\"", open + i + 1);
        const HWND pane = HWND(QJsonDocument::fromJson(reply)
                                   .object()
                                   .value(QLatin1String("hwndPreview"))
                                   .toString()
                                   .toULongLong());
        fixture.close(pane);
        // Its window goes last, after its tree: the next CREATE does not wait for that.
        QElapsedTimer gone;
        gone.start();
        while (IsWindow(pane) && gone.elapsed() < 10000)
            QThread::msleep(1);
    }
    fixture.quit(QStringLiteral("bench"));
    fixture.waitForExit();

    std::printf("archive: %s, suite home: %s\n", qPrintable(archive), qPrintable(home));
    std::printf("%d panes open: all listed %s, all banners shown %s\n", open, listed ? "yes" : "NO",
                shown ? "yes" : "NO");
    print("CREATE round trip", figures(create));
    std::printf("%d CREATE requests, each pane closed once listed\n", int(create.size()));
    return listed && shown && settled ? 0 : 1;
}

} // namespace

// Usage: bench_host ARCHIVE, or bench_host --home DIR --open N ARCHIVE: the host's suite home
// starts as a copy of DIR and N panes stay open while CREATE is timed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption homeOption(QStringLiteral("home"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption openOption(QStringLiteral("open"), QString(), QStringLiteral("N"));
    parser.addOptions({homeOption, openOption});
    parser.addPositionalArgument(QStringLiteral("archive"), QString());
    parser.process(app);
    if (parser.positionalArguments().size() != 1
        || parser.isSet(homeOption) != parser.isSet(openOption)) {
        std::fputs("usage: bench_host [--home DIR --open N] ARCHIVE\n", stderr);
        return 2;
    }
    const QString archive = parser.positionalArguments().first();
    QWidget window;
    window.resize(800, 600);
    window.show();
    const HWND parent = HWND(window.winId());

    KHostFixture fixture;
    if (parser.isSet(homeOption))
        return openPanesRun(fixture, parent, archive, parser.value(homeOption),
                            parser.value(openOption).toInt());
    return listingRun(fixture, parent, archive);
}
