#include "kexplorerconsole.h"

#include "kexplorerwindow.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

KExplorerConsole::KExplorerConsole(KExplorerWindow *window)
    : QObject(window),
      window(window),
      notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(notifier, &QSocketNotifier::activated, this, &KExplorerConsole::onReadable);
}

void KExplorerConsole::onReadable()
{
    char bytes[4096];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) {
        notifier->setEnabled(false);
        inputEnded = true;
        if (!pending.trimmed().isEmpty())
            queue.append(QString::fromUtf8(pending));
        pending.clear();
    } else {
        pending.append(bytes, int(n));
        for (int end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            queue.append(QString::fromUtf8(pending.left(end)));
    }
    runNext();
}

void KExplorerConsole::runNext()
{
    while (!busy && !queue.isEmpty())
        run(queue.takeFirst().trimmed());
    if (!busy && queue.isEmpty() && inputEnded)
        QCoreApplication::quit();
}

void KExplorerConsole::finishCommand()
{
    busy = false;
    runNext();
}

void KExplorerConsole::run(const QString &line)
{
    const int space = line.indexOf(u' ');
    const QString command = line.left(space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
    const auto done = [this] {
        finishCommand();
    };
    if (command.isEmpty())
        return;
    busy = true;
    if (command == QLatin1String("create") && !rest.isEmpty()) {
        window->createPreview(rest, done);
    } else if (command == QLatin1String("close")) {
        window->closePreview(rest.isEmpty() ? window->lastPane() : HWND(rest.toULongLong()), done);
    } else if (command == QLatin1String("quit")) {
        window->quitHost(rest, done);
    } else if (command == QLatin1String("send")) {
        window->sendRaw(rest.toUtf8(), done);
    } else if (command == QLatin1String("wait")) {
        QTimer::singleShot(rest.toInt(), this, &KExplorerConsole::finishCommand);
    } else {
        busy = false;
        if (command == QLatin1String("resize")) {
            const QStringList size = rest.split(u' ', Qt::SkipEmptyParts);
            window->resize(size.value(0).toInt(), size.value(1).toInt());
        } else if (command == QLatin1String("screenshot") && !rest.isEmpty()) {
            window->saveScreenshot(rest);
        } else if (command == QLatin1String("windows")) {
            window->reportWindows();
        } else if (command == QLatin1String("exit")) {
            window->close();
            QCoreApplication::quit();
        } else {
            KExplorerWindow::report(QStringLiteral("error unknown-command=%1").arg(command));
        }
    }
}
