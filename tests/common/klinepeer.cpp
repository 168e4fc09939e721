/*
 * Drives a child process over its standard input and output, with time limits on the waits.
 * waitFor() stores what it reads in lines, including lines that do not match, so a caller can
 * still look back at events it passed over.
 */
#include "klinepeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

KLinePeer::KLinePeer(const QString &program, const QStringList &arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
}

KLinePeer::~KLinePeer()
{
    process.closeWriteChannel();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

void KLinePeer::send(const QString &command)
{
    process.write(command.toUtf8() + '\n');
    process.waitForBytesWritten();
}

QString KLinePeer::waitFor(const QString &prefix)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            lines.append(line);
            if (line.startsWith(prefix))
                return line;
        }
        // Waits in slices of at most 50 ms, so that this process's own events are served between
        // them.
        process.waitForReadyRead(50);
        QCoreApplication::processEvents();
    }
    return QString();
}

QString KLinePeer::value(const QString &line, const QString &key)
{
    // With the key "hwnd", the line "closed hwnd=7 focus=9" gives "7"; a value ends at the next
    // space.
    for (const QString &word : line.split(u' ')) {
        if (word.startsWith(key + u'='))
            return word.mid(key.size() + 1);
    }
    return QString();
}
