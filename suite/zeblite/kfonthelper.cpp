/*
 * Computes the family and point size afresh on each call, so a changed scale factor shows at the
 * next call.
 */
#include "kfonthelper.h"

#include "klitestyle.h"

#include <QFontDatabase>

#include <cmath>

QString KFontHelper::uiFontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

int KFontHelper::uiFontSize()
{
    // A factor of 1.25 gives 11.25, rounded to 11 points.
    return qMax(1, int(std::lround(9.0 * KLiteStyle::uiFontScaleFactor())));
}
