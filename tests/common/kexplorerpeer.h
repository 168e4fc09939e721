#pragma once

#include "klinepeer.h"

// The file-manager stand-in (arcpane-explorer) as a line peer, with the handles of its window
// chain from its first line.
class KExplorerPeer : public KLinePeer
{
public:
    explicit KExplorerPeer(const QString &program, const QString &size = QStringLiteral("800x500"));

    // The handle named key ("top", "directui", "preview") in the first line; 0 when missing.
    quint32 handle(const QString &key) const;

    QString windows;
};
