#include "corvelpicture.h"

#include <QImage>
#include <QImageReader>

namespace corvelpicture {

QSize pictureSize(const QString &path)
{
    const QSize size = QImageReader(path).size();
    if (!size.isValid() || size.isEmpty() || size.width() > MaximumSide
        || size.height() > MaximumSide)
        return QSize();
    return size;
}

bool isUsablePicture(const QString &path)
{
    return pictureSize(path).isValid() && !QImageReader(path).read().isNull();
}

} // namespace corvelpicture
