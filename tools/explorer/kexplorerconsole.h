#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class KExplorerWindow;
class QSocketNotifier;

// Reads commands from stdin, one per line, and runs them in order; a command that talks to the
// host ends when the host hangs up. When stdin ends, the program quits after the last command.
//   create PATH | close [HANDLE] | quit [SOURCE] | send TEXT | resize W H | screenshot FILE
//   wait MS | windows | exit
class KExplorerConsole : public QObject
{
    Q_OBJECT

public:
    explicit KExplorerConsole(KExplorerWindow *window);

private:
    void onReadable();
    void runNext();
    void run(const QString &line);
    void finishCommand();

    KExplorerWindow *window;
    QSocketNotifier *notifier;
    QByteArray pending;
    QStringList queue;
    bool busy = false;
    bool inputEnded = false;
};
