#include "corvelpicture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>

namespace corvelpicture {

namespace {

// A version of a file and what it holds.
struct Picture
{
    qint64 bytes = -1;
    QDateTime modified;
    QSize size;
    QIcon icon;
};

// The size of the whole picture on the device, read from its header before it is decoded; an
// invalid size when there is no usable picture.
QSize usableSize(QIODevice *device)
{
    QImageReader reader(device);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > MaximumSide
        || size.height() > MaximumSide || reader.read().isNull())
        return QSize();
    return size;
}

// Icons go before the application object does.
QHash<QString, Picture> &pictures()
{
    static QHash<QString, Picture> cache;
    static const bool clearedAtExit = [] {
        qAddPostRoutine([] { pictures().clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit);
    return cache;
}

const Picture &picture(const QString &path)
{
    const QFileInfo info(path);
    Picture &entry = pictures()[path];
    if (entry.bytes == info.size() && entry.modified == info.lastModified())
        return entry;
    entry = Picture{info.size(), info.lastModified(), QSize(), QIcon()};
    QFile file(path);
    if (info.isFile() && file.open(QIODevice::ReadOnly))
        entry.size = usableSize(&file);
    if (entry.size.isValid())
        entry.icon = QIcon(path);
    return entry;
}

} // namespace

bool isUsablePicture(QIODevice *device)
{
    return usableSize(device).isValid();
}

bool isUsablePicture(const QString &path)
{
    return pictureSize(path).isValid();
}

QSize pictureSize(const QString &path)
{
    return picture(path).size;
}

QIcon pictureIcon(const QString &path)
{
    return picture(path).icon;
}

} // namespace corvelpicture
