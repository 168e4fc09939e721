#pragma once

#include "kliteskininfo.h"

// Process-wide default of the base skin that a skin object starts from.
class KLiteSkin
{
public:
    static void setDefaultBaseSkinInfo(const KLiteSkinInfo &info);
    static KLiteSkinInfo defaultBaseSkinInfo();
};
