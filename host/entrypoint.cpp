// The module's only export: starts the host, runs it until QUIT and shuts it down.

#include "hoststartup.h"
#include "karchivetreenode.h"
#include "kcommandlineparser.h"
#include "kfonthelper.h"
#include "kpreviewhostapplication.h"
#include "listingenvironment.h"
#include "vrx/kapparguments.h"
#include "widestring.h"
#include "wincommandline.h"
#include "winhandle.h"
#include "winmutex.h"

#include <QFont>
#include <memory>

extern "C" __attribute__((visibility("default"))) int EntryPoint(HWND, HINSTANCE, LPWSTR cmdLine,
                                                                 int)
{
    const HANDLE mutex = CreateMutexA(
        nullptr, FALSE, "Global\\ArcPaneHostMutex_{9CC3E42E-F629-4AF7-9769-DDC3A5B87CB1}");
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;
    setupListingEnvironment();

    auto arguments = std::make_unique<vrx::KAppArguments>(GetCommandLineW());
    auto app = std::make_unique<KPreviewHostApplication>(arguments->argc(), arguments->argv());
    QApplication::setFont(QFont(KFontHelper::uiFontFamily(), KFontHelper::uiFontSize(), -1, false));
    initTranslations();
    app->initSkin();
    app->startPreviewServer();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    loadUiAutomationDriver();
    qRegisterMetaType<const KArchiveTreeNode *>("const KArchiveTreeNode*");

    auto parser = std::make_unique<KCommandLineParser>();
    parser->parse(platform::fromWide(cmdLine), true);
    app->postUnzipFileOp(parser->value(QStringLiteral("launchSource")));

    QApplication::exec();

    CloseHandle(mutex);
    parser.reset();
    app.reset();
    arguments.reset();
    return 0;
}
