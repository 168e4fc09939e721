#include "promotionicons.h"

#include <QtGlobal>

// Outside any namespace: the resource initialiser has external linkage.
void registerPromotionIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(promotion_icons);
        return true;
    }();
    Q_UNUSED(registered)
}
