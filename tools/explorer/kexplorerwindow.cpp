#include "kexplorerwindow.h"

#include "kpipeclient.h"
#include "previewprotocol.h"
#include "winwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>

namespace {

constexpr UINT hostGoneMessage = WM_USER + 100;
constexpr WPARAM keyP = 0x50;
constexpr WPARAM charP = 0x70;
constexpr LPARAM altHeld = 0x20000000;

HWND handleOf(const QWidget *widget)
{
    return HWND(widget->winId());
}

QWidget *nativeChild(QWidget *parent, const QString &className)
{
    auto *child = new QWidget(parent);
    child->setObjectName(className);
    child->setAttribute(Qt::WA_NativeWindow);
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return child;
}

} // namespace

KExplorerWindow::KExplorerWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("arcpane-explorer"));
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto *folder = new QLabel(QStringLiteral("Folder view"), this);
    folder->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    folder->setFixedWidth(160);
    top->addWidget(folder);
    directUi = new QWidget(this);
    directUi->setAttribute(Qt::WA_NativeWindow);
    top->addWidget(directUi, 1);

    chain = {directUi};
    for (const char *name : {"PreviewPaneFrame", "PreviewHostFrame", "PreviewArea"})
        chain.append(nativeChild(chain.last(), QLatin1String(name)));
    previewArea = chain.last();
    QPalette white = previewArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    previewArea->setPalette(white);
    previewArea->setAutoFillBackground(true);
    previewArea->installEventFilter(this);

    winId();
    platform::setWindowClass(handleOf(this), QStringLiteral("ArcpaneExplorer"));
    platform::setWindowClass(handleOf(directUi), QStringLiteral("DirectUIHWND"));
    for (int i = 1; i < chain.size(); ++i)
        platform::setWindowClass(handleOf(chain[i]), chain[i]->objectName());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KExplorerWindow::~KExplorerWindow()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void KExplorerWindow::report(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void KExplorerWindow::reportWindows()
{
    QStringList ancestors;
    for (int i = chain.size() - 2; i >= 0; --i)
        ancestors.append(QString::number(handleOf(chain[i])));
    report(QStringLiteral("windows top=%1 directui=%2 preview=%3 ancestors=%4")
               .arg(handleOf(this))
               .arg(handleOf(directUi))
               .arg(handleOf(previewArea))
               .arg(ancestors.join(u',')));
}

void KExplorerWindow::createPreview(const QString &filePath, const Done &done)
{
    const QJsonObject object{{QStringLiteral("cmd"), QStringLiteral("CREATE")},
                             {QStringLiteral("hwndParent"), QString::number(handleOf(previewArea))},
                             {QStringLiteral("filePath"), filePath}};
    request(QStringLiteral("CREATE"), QJsonDocument(object).toJson(QJsonDocument::Compact),
            [this, done](const QByteArray &reply) {
                const QString text = QJsonDocument::fromJson(reply)
                                         .object()
                                         .value(QStringLiteral("hwndPreview"))
                                         .toString();
                bool ok = false;
                const HWND pane = HWND(text.toULongLong(&ok));
                if (ok && pane) {
                    panes.append(pane);
                    postResize(pane);
                }
                done();
            });
}

void KExplorerWindow::closePreview(HWND pane, const Done &done)
{
    panes.removeAll(pane);
    const QJsonObject object{{QStringLiteral("cmd"), QStringLiteral("CLOSE")},
                             {QStringLiteral("hwndPreview"), QString::number(pane)}};
    request(QStringLiteral("CLOSE"), QJsonDocument(object).toJson(QJsonDocument::Compact),
            [done](const QByteArray &) { done(); });
}

void KExplorerWindow::quitHost(const QString &quitSource, const Done &done)
{
    const QJsonObject object{{QStringLiteral("cmd"), QStringLiteral("QUIT")},
                             {QStringLiteral("quitSource"), quitSource}};
    request(QStringLiteral("QUIT"), QJsonDocument(object).toJson(QJsonDocument::Compact),
            [done](const QByteArray &) { done(); });
}

void KExplorerWindow::sendRaw(const QByteArray &message, const Done &done)
{
    request(QStringLiteral("RAW"), message, [done](const QByteArray &) { done(); });
}

void KExplorerWindow::saveScreenshot(const QString &fileName)
{
    const QPixmap pixmap = windowHandle()->screen()->grabWindow(winId());
    const bool ok = pixmap.save(fileName, "PNG");
    report(QStringLiteral("screenshot ok=%1 file=%2").arg(int(ok)).arg(fileName));
}

HWND KExplorerWindow::lastPane() const
{
    return panes.isEmpty() ? 0 : panes.last();
}

bool KExplorerWindow::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    MSG msg;
    if (!platform::decodeNativeEvent(eventType, message, &msg) || !isOwnWindow(msg.hwnd))
        return false;
    handleMessage(msg);
    return true;
}

bool KExplorerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == previewArea && event->type() == QEvent::Resize) {
        for (HWND pane : qAsConst(panes))
            postResize(pane);
    }
    return false;
}

void KExplorerWindow::closeEvent(QCloseEvent *event)
{
    report(QStringLiteral("closed"));
    event->accept();
}

void KExplorerWindow::request(const QString &command, const QByteArray &message,
                              const std::function<void(const QByteArray &)> &onReply)
{
    auto *client = new KPipeClient(this);
    if (!client->send(message)) {
        report(QStringLiteral("error cmd=%1 reason=no-host").arg(command));
        delete client;
        onReply(QByteArray());
        return;
    }
    report(QStringLiteral("sent cmd=%1 bytes=%2").arg(command).arg(message.size()));
    connect(
        client, &KPipeClient::finished, this, [client, command, onReply](const QByteArray &reply) {
            if (reply.isEmpty())
                report(QStringLiteral("noreply cmd=%1").arg(command));
            else
                report(
                    QStringLiteral("reply cmd=%1 text=%2").arg(command, QString::fromUtf8(reply)));
            client->deleteLater();
            onReply(reply);
        });
}

// The new size travels in wParam: width in the low 16 bits, height in the high 16 bits.
void KExplorerWindow::postResize(HWND pane)
{
    static const UINT resizeMessage = RegisterWindowMessageW(platform::resizeMessageName);
    const QSize size = previewArea->size();
    const WPARAM wParam = WPARAM(quint16(size.width())) | WPARAM(quint16(size.height())) << 16;
    const BOOL ok = PostMessageA(pane, resizeMessage, wParam, LPARAM(pane));
    report(QStringLiteral("resize-posted hwnd=%1 width=%2 height=%3 ok=%4")
               .arg(pane)
               .arg(size.width())
               .arg(size.height())
               .arg(ok));
}

bool KExplorerWindow::isOwnWindow(HWND hwnd) const
{
    if (hwnd == handleOf(this))
        return true;
    for (const QWidget *widget : chain) {
        if (handleOf(widget) == hwnd)
            return true;
    }
    return false;
}

void KExplorerWindow::handleMessage(const MSG &msg)
{
    report(QStringLiteral("message hwnd=%1 msg=%2 wparam=%3 lparam=%4")
               .arg(msg.hwnd)
               .arg(msg.message)
               .arg(msg.wParam)
               .arg(msg.lParam));
    if (msg.message == WM_CLOSE) {
        report(QStringLiteral("wm-close hwnd=%1").arg(msg.hwnd));
        close();
    } else if (msg.message == hostGoneMessage) {
        report(QStringLiteral("host-gone hwnd=%1").arg(msg.hwnd));
    } else if (!isAltPStep(msg)) {
        altPSteps = 0;
    } else if (++altPSteps == 3) {
        closePreviewArea(msg.hwnd);
    }
}

// Alt+P arrives as key down, character and key up, in this order.
bool KExplorerWindow::isAltPStep(const MSG &msg) const
{
    switch (altPSteps) {
    case 0:
        return msg.message == WM_SYSKEYDOWN && msg.wParam == keyP && (msg.lParam & altHeld);
    case 1:
        return msg.message == WM_CHAR && msg.wParam == charP;
    case 2:
        return msg.message == WM_SYSKEYUP && msg.wParam == keyP && (msg.lParam & altHeld);
    }
    return false;
}

// The preview pane goes, and with it the previews shown in it.
void KExplorerWindow::closePreviewArea(HWND view)
{
    altPSteps = 0;
    previewArea->hide();
    report(QStringLiteral("preview-closed hwnd=%1 focus=%2").arg(view).arg(GetFocus()));
    const QList<HWND> shown = panes;
    for (HWND pane : shown)
        closePreview(pane, [] {});
}
