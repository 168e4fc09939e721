/*
 * Holds one process-wide skin description, copied in and out; its fields are empty until set.
 */
#include "kliteskin.h"

namespace {
KLiteSkinInfo &defaultInfo()
{
    static KLiteSkinInfo info;
    return info;
}
} // namespace

void KLiteSkin::setDefaultBaseSkinInfo(const KLiteSkinInfo &info)
{
    defaultInfo() = info;
}

KLiteSkinInfo KLiteSkin::defaultBaseSkinInfo()
{
    return defaultInfo();
}
