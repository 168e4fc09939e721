// arcpane-explorer: the file-manager side of the preview protocol, driven by commands on stdin.
// Usage: arcpane-explorer [--size WIDTHxHEIGHT]

#include "kexplorerconsole.h"
#include "kexplorerwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens a window with a preview area and talks to the preview host. Commands on stdin: "
        "create PATH, close [HANDLE], quit [SOURCE], send TEXT, resize W H, screenshot FILE, "
        "wait MS, windows, exit."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Window size (default 960x640)."),
                                        QStringLiteral("WIDTHxHEIGHT"), QStringLiteral("960x640"));
    parser.addOption(sizeOption);
    parser.process(app);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(parser.value(sizeOption));
    if (!size.hasMatch())
        parser.showHelp(2);

    KExplorerWindow window;
    window.resize(size.captured(1).toInt(), size.captured(2).toInt());
    window.show();
    window.reportWindows();
    new KExplorerConsole(&window);
    return app.exec();
}
