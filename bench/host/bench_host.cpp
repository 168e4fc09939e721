// Host benchmark: the CREATE round trip (connect, request, reply) for a large archive while the
// panes of earlier requests are still listing, against the pure socket round trip of the same
// client to a server that answers at once. Run by bench/host.sh.

#include "khostfixture.h"
#include "winevent.h"
#include "winhandle.h"
#include "winpipe.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_host ARCHIVE\n", stderr);
        return 2;
    }
    const QString archive = QString::fromLocal8Bit(argv[1]);
    QWidget window;
    window.resize(800, 600);
    window.show();
    const HWND parent = HWND(window.winId());
    const QByteArray request = createRequest(parent, archive);

    KHostFixture fixture;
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
