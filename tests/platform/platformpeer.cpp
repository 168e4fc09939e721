// The second process of the window tests: owns a window of class "PeerClass", prints every
// message posted to it and answers commands on stdin, one line each:
//   post HWND MESSAGE WPARAM LPARAM | destroy | quit
// Output lines: "ready window=ID registered=ID", "message hwnd=.. msg=.. wparam=.. lparam=..",
// "posted ok=0|1", "destroyed".

#include "widestring.h"
#include "winwindow.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

void print(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class MessagePrinter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        MSG msg;
        if (!platform::decodeNativeEvent(eventType, message, &msg))
            return false;
        print(QString("message hwnd=%1 msg=%2 wparam=%3 lparam=%4")
                  .arg(msg.hwnd)
                  .arg(msg.message)
                  .arg(msg.wParam)
                  .arg(msg.lParam));
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    MessagePrinter printer;
    app.installNativeEventFilter(&printer);

    auto *window = new QWindow;
    window->setGeometry(10, 10, 300, 200);
    window->create();
    const HWND hwnd = HWND(window->winId());
    platform::setWindowClass(hwnd, QStringLiteral("PeerClass"));
    window->show();

    const QString name = app.arguments().value(1, QStringLiteral("PeerMessage"));
    print(QString("ready window=%1 registered=%2")
              .arg(hwnd)
              .arg(RegisterWindowMessageW(platform::toWide(name).c_str())));

    const auto run = [&](const QString &line) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        const QString command = words.value(0);
        if (command == "post" && words.size() == 5) {
            const BOOL ok = PostMessageA(words[1].toUInt(), words[2].toUInt(),
                                         words[3].toULongLong(), words[4].toLongLong());
            print(QString("posted ok=%1").arg(ok));
        } else if (command == "destroy") {
            delete window;
            window = nullptr;
            app.sync();
            print(QStringLiteral("destroyed"));
        } else if (command == "quit") {
            app.quit();
        }
    };
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char bytes[256];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(bytes, int(n));
        for (int end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            run(QString::fromUtf8(pending.left(end)));
    });
    const int result = app.exec();
    delete window;
    return result;
}
