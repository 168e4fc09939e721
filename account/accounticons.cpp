#include "accounticons.h"

#include <QtGlobal>

// Outside any namespace: the resource initialiser has external linkage.
void registerAccountIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(account_icons);
        return true;
    }();
    Q_UNUSED(registered)
}
