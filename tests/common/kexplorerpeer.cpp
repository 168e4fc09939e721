/*
 * Starts the peer with a size argument and looks handles up in its "windows " line.
 */
#include "kexplorerpeer.h"

KExplorerPeer::KExplorerPeer(const QString &program, const QString &size)
    : KLinePeer(program, {QStringLiteral("--size"), size})
{
    windows = waitFor(QStringLiteral("windows "));
}

quint32 KExplorerPeer::handle(const QString &key) const
{
    return value(windows, key).toUInt();
}
