#include "disablearcpane.h"

#include "elevatedlaunch.h"
#include "ikpreviewpanehost.h"
#include "klitecontentdlg.h"
#include "klitelabel.h"
#include "klitestyle.h"
#include "usageevent.h"
#include "vrx/dirs.h"
#include "vrx/kpluginssettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("PreviewWidget", source);
}

QString inFolder(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

void storeUnregisteredByUser()
{
    vrx::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("arcpane"));
    settings.setValue(QStringLiteral("hasUnregisterByUser"), 1);
    settings.endGroup();
}

void closeAllPanesLater()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            if (IKPreviewPaneHost *host = previewPaneHost())
                host->closeAllPreviewsAndParents();
        },
        Qt::QueuedConnection);
}

} // namespace

QString unregisterProgram(const QString &frameworks)
{
    return inFolder(frameworks, QStringLiteral("tovi.exe"));
}

QStringList unregisterArguments(const QString &frameworks)
{
    return {QStringLiteral("Run"), QStringLiteral("-User=Admin"),
            inFolder(frameworks, QStringLiteral("zebmisc.exe")), QStringLiteral("-unregarcpane")};
}

KLiteContentDlg *newDisableDialog(QWidget *pane)
{
    auto *dialog = new KLiteContentDlg(pane, KLiteContentDlg::NoIcon);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(text("Disable arcpane ?"));
    dialog->addButton(KLiteContentDlg::NormalButton, text("Cancel"), 0);
    dialog->addButton(KLiteContentDlg::WarningButton, text("Disable arcpane"), 1);
    dialog->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *body = new KLiteLabel(
        text("After disabling, the preview function for compressed files will be turned off. "
             "To re-enable it, go to 'Tovi Home - Configuration Tool - Advanced - Feature "
             "Customization'."),
        dialog);
    body->setWordWrap(true);
    QFont font = body->font();
    font.setPixelSize(KLiteStyle::dpiScaledInt(14.0));
    body->setFont(font);
    dialog->setCustomContentWidget(body, -1, {});
    return dialog;
}

void disableArcpane(int result)
{
    if (result != 1)
        return;
    postPaneUsageEvent(QStringLiteral("disablepreview"));
    // Without the suite folder the program would be a bare name found anywhere.
    const QString frameworks = vrx::dirs::frameworks(QString(), nullptr);
    const QString program = unregisterProgram(frameworks);
    if (!frameworks.isEmpty() && QFileInfo(program).isFile())
        startDetachElevated(program, unregisterArguments(frameworks), frameworks, nullptr);
    storeUnregisteredByUser();
    closeAllPanesLater();
}
