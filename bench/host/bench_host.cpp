// Host benchmark: the CREATE round trip (connect, request, reply) for a large archive while the
// panes of earlier requests are still listing, against the pure socket round trip of the same
// client to a server that answers at once. Run by bench/host.sh. With a suite home and a count
// of panes (bench/pane.sh), the CREATE round trip while that many panes of that home stay open.

#include "khostfixture.h"
#include "winevent.h"
#include "winhandle.h"
#include "winpipe.h"
#include "winwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

const char16_t pipeName[] = u"\\\\.\\pipe\\ArcPanePipeName_{F442221C-BAFF-4DD0-BC21-25F64B2221E3}";
// Every pane stays open, so the listings of the earlier requests run (or wait for a pool
// thread) while the later requests come.
constexpr int requests = 300;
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

void print(const char *what, const Figures &f)
{
    std::printf("%-34s median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", what, f.median, f.p99,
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
            const HANDLE pipe = CreateNamedPipeW(reinterpret_cast<LPCWSTR>(pipeName));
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

// Milliseconds from a pane's "loading" event to its "preview_success" event in the usage log.
double listingTime(const KHostFixture &fixture)
{
    QDateTime loading;
    for (const QJsonObject &event : fixture.usageEvents()) {
        const QString action = event.value("fields").toObject().value("action").toString();
        const QDateTime time
            = QDateTime::fromString(event.value("time").toString(), Qt::ISODateWithMs);
        if (action == QLatin1String("loading"))
            loading = time;
        else if (action == QLatin1String("preview_success") && loading.isValid())
            return double(loading.msecsTo(time));
    }
    return -1;
}

// Copies the files of the folder from into to, keeping the folder tree.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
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

// The CREATE round trips while the earlier panes list: every pane stays open.
int listingRun(KHostFixture &fixture, HWND parent, const QString &archive)
{
    const QByteArray request = createRequest(parent, archive);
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
    // One pane listed to the end alone, for the listing time.
    fixture.create(parent, archive);
    QElapsedTimer settle;
    settle.start();
    while (listingTime(fixture) < 0 && settle.elapsed() < 60000)
        QThread::msleep(20);
    const double listing = listingTime(fixture);

    const QVector<double> create = roundTrips(fixture, request, requests);
    const int finished = int(fixture.usageActions().count(QStringLiteral("preview_success")));
    fixture.quit(QStringLiteral("bench"));
    fixture.waitForExit();

    std::printf("archive: %s\n", qPrintable(archive));
    std::printf("listing of one pane alone: %.0f ms\n", listing);
    print("socket round trip (floor)", figures(floor));
    print("CREATE round trip", figures(create));
    std::printf("%d CREATE requests; listings finished by the last reply: %d of %d\n", requests,
                finished - 1, requests);
    return 0;
}

// The CREATE round trips while open panes of the suite home stay open, listed and set up
// (their banners shown).
int openPanesRun(KHostFixture &fixture, HWND parent, const QString &archive, const QString &home,
                 int open)
{
    if (!copyTree(home, fixture.filePath(QStringLiteral("home"))) || !fixture.start()) {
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
