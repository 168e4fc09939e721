#pragma once

#include "wintypes.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWindow;

// Puts windows of this process into foreign windows. Each foreign parent is a QWindow made with
// QWindow::fromWinId and kept while it holds children (it is their QObject parent, so it must
// outlive them). Embedded windows take the X input focus when clicked, which Qt does not do
// for a window inside a foreign one.
class KWindowEmbedder : public QObject
{
    Q_OBJECT

public:
    static KWindowEmbedder *instance();

    // A parent of 0 makes the window top-level again.
    void embed(QWindow *window, HWND parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KWindowEmbedder(QObject *parent);
    void onWindowDestroyed();
    QWindow *foreignWindow(HWND handle);
    void releaseChildless();

    QHash<HWND, QWindow *> foreignWindows;
};
