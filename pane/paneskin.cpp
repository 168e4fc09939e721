/*
 * Makes the white skin of the shared theme package the current one, then adds the module's own
 * theme package and resource data from its mui folder.
 */
#include "paneskin.h"

#include "kliteskin.h"
#include "klitestyle.h"
#include "kskin.h"
#include "vrx/dirs.h"

#include <QFileInfo>
#include <QResource>

void setupPaneSkin(QObject *owner, const QString &moduleDir)
{
    auto *skin = new KSkin(owner);
    KLiteSkinInfo info;
    info.skinName = QStringLiteral("tovizip_white");
    info.packagePath = vrx::dirs::resources(QString(), nullptr) + QStringLiteral("/res/themes/")
        + QStringLiteral("meridiantovioffice.thpk");
    info.styleName = QStringLiteral("KMeridStyle");
    info.sharedResource = QStringLiteral("meridian_shared_res.rcc");
    // Set before setCurrentSkin, which is given only the skin's name and not the package path or
    // style.
    KLiteSkin::setDefaultBaseSkinInfo(info);
    static_cast<IKLiteSkin *>(skin)->setCurrentSkin(info.skinName, false);
    const QString themeFolder = moduleDir + QStringLiteral("/mui/default/theme/");
    const QFileInfo subPackage(themeFolder + QStringLiteral("arcpaneimp.thpk"));
    // The sub-package is optional. baseName drops the suffix, so arcpaneimp.thpk is added as
    // arcpaneimp.
    if (subPackage.exists())
        skin->addSubPackage(subPackage.baseName(), subPackage.absolutePath(), QString());
    KLiteStyle::setUIFontScaleFactor(1.0);
    QResource::registerResource(themeFolder + QStringLiteral("arcpaneimp.data"), QString());
}
