#include "kwindowembedder.h"

#include "winwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

KWindowEmbedder *KWindowEmbedder::instance()
{
    static QPointer<KWindowEmbedder> embedder;
    if (!embedder)
        embedder = new KWindowEmbedder(QCoreApplication::instance());
    return embedder;
}

KWindowEmbedder::KWindowEmbedder(QObject *parent) : QObject(parent) { }

void KWindowEmbedder::embed(QWindow *window, HWND parent)
{
    if (parent) {
        window->setParent(foreignWindow(parent));
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &KWindowEmbedder::onWindowDestroyed,
                Qt::UniqueConnection);
    } else {
        window->setParent(nullptr);
        window->removeEventFilter(this);
    }
    releaseChildless();
}

bool KWindowEmbedder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        SetFocus(HWND(static_cast<QWindow *>(watched)->winId()));
    return false;
}

// A destroyed child leaves its parent's children only after this signal.
void KWindowEmbedder::onWindowDestroyed()
{
    QTimer::singleShot(0, this, &KWindowEmbedder::releaseChildless);
}

QWindow *KWindowEmbedder::foreignWindow(HWND handle)
{
    QWindow *&window = foreignWindows[handle];
    if (!window)
        window = QWindow::fromWinId(handle);
    return window;
}

void KWindowEmbedder::releaseChildless()
{
    for (auto it = foreignWindows.begin(); it != foreignWindows.end();) {
        if (it.value()->findChild<QWindow *>(QString(), Qt::FindDirectChildrenOnly)) {
            ++it;
        } else {
            delete it.value();
            it = foreignWindows.erase(it);
        }
    }
}
