#pragma once

#include <QString>

// Describes one skin: its name, the theme package that holds its colours and fonts,
// the style it names and the binary resource file shared by its pictures.
struct KLiteSkinInfo
{
    QString skinName;
    QString packagePath;
    QString styleName;
    QString sharedResource;
};
