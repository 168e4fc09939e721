#pragma once

#include <QSize>
#include <QString>

class QIODevice;

// Checks of the material pictures, which come from outside.
namespace corvelpicture {

// Pictures larger than this on either side are refused.
constexpr int MaximumSide = 4096;

// The pixel size of the picture in the file; invalid when there is none, it cannot be read or
// it is larger than MaximumSide.
QSize pictureSize(const QString &path);
// Whether the device holds a whole picture that loads and is not too large; the size is read
// from the picture's header before anything is decoded.
bool isUsablePicture(QIODevice *device);
// The same for a file.
bool isUsablePicture(const QString &path);

} // namespace corvelpicture
