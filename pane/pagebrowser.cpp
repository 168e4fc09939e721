#include "pagebrowser.h"

#include "kcoreapplication.h"
#include "kdcinfocdetail.h"
#include "kdomainmgr.h"
#include "vrx/product.h"

namespace {

QString percentEncoded(const QString &value)
{
    return QString::fromLatin1(value.toUtf8().toPercentEncoding());
}

} // namespace

void openInPageBrowser(const QString &url)
{
    openPageBrowser(url, vrx::product::isIndependentMode(false),
                    QCoreApplication::applicationName());
}

QString buildFeedbackUrl(const QString &appName, const QString &productId,
                         const QString &productName, const QString &unitId, bool toFeedback)
{
    const KCoreApplication *app = KCoreApplication::current();
    const KDomainMgr *domains = app ? app->getDomainMgr() : nullptr;
    if (!domains)
        return QString();
    QString url = domains->getDomainUrl(QStringLiteral("get")) + QStringLiteral("/feedback/pc?")
        + QStringLiteral("app_type=client") + QStringLiteral("&app_name=") + percentEncoded(appName)
        + QStringLiteral("&product_id=") + productId + QStringLiteral("&product_name=")
        + percentEncoded(productName) + QStringLiteral("&app_dist=") + KDcInfoCDetail::getMC()
        + QStringLiteral("&app_guid=") + KDcInfoCDetail::getGuid() + QStringLiteral("&app_hdid=")
        + KDcInfoCDetail::getHdid2() + QStringLiteral("&app_version=")
        + KDcInfoCDetail::getVersion();
    if (!unitId.isEmpty())
        url += QStringLiteral("&unit_id=") + unitId;
    if (toFeedback)
        url += QStringLiteral("&tofeedback=true");
    return url;
}
