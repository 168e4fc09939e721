#include "usageevent.h"

#include "kcoreapplication.h"
#include "kdcinfoc.h"

#include <QMap>

void postPaneUsageEvent(const QString &action)
{
    KCoreApplication *app = KCoreApplication::current();
    KDcInfoC *dcInfo = app ? app->getDcInfo() : nullptr;
    if (!dcInfo)
        return;
    const QMap<QString, QString> fields{
        {QStringLiteral("action"), action},
        {QStringLiteral("entrance"), QStringLiteral("previewpane")},
    };
    dcInfo->postGeneralEvent(QStringLiteral("unzipfile_op"), fields, 0, 0, 1);
}
