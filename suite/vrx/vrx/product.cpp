#include "vrx/product.h"

#include "vrx/dirs.h"

namespace vrx::product {

bool isIndependentMode(bool defaultValue)
{
    const QSettings suite(dirs::settingsFile(QStringLiteral("suite.ini")), QSettings::IniFormat);
    return suite.value(QStringLiteral("product/independentMode"), defaultValue).toBool();
}

} // namespace vrx::product
