#pragma once

#include <QString>

// The suite UI font: the desktop's general font family at 9 points times the UI font
// scale factor (KLiteStyle::setUIFontScaleFactor).
class KFontHelper
{
public:
    static QString uiFontFamily();
    static int uiFontSize();
};
