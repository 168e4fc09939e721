#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

class QIODevice;

// Checks of the material pictures, which come from outside, and the pictures of the files on
// disk, decoded once per version of a file (path, size, modification time) for the process.
// GUI thread only.
namespace corvelpicture {

// Pictures larger than this on either side are refused.
constexpr int MaximumSide = 4096;

// Whether the device holds a whole picture that loads and is not too large; the size is read
// from the picture's header before anything is decoded.
bool isUsablePicture(QIODevice *device);
// The same for a file.
bool isUsablePicture(const QString &path);
// The pixel size of the picture in the file; invalid when the file holds no usable picture.
QSize pictureSize(const QString &path);
// The picture in the file as an icon; null when the file holds no usable picture.
QIcon pictureIcon(const QString &path);

} // namespace corvelpicture
