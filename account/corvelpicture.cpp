/*
 * Judges a picture by the size in its header and, for the usable check, also decodes it to be sure
 * that it loads.
 */
#include "corvelpicture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace corvelpicture {

namespace {

bool isAllowedSize(const QSize &size)
{
    // The limit is inclusive: 4096 x 4096 passes, 4097 x 10 does not.
    return size.isValid() && !size.isEmpty() && size.width() <= MaximumSide
        && size.height() <= MaximumSide;
}

} // namespace

QSize pictureSize(const QString &path)
{
    const QSize size = QImageReader(path).size();
    return isAllowedSize(size) ? size : QSize();
}

bool isUsablePicture(QIODevice *device)
{
    QImageReader reader(device);
    return isAllowedSize(reader.size()) && !reader.read().isNull();
}

bool isUsablePicture(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isUsablePicture(&file);
}

} // namespace corvelpicture
