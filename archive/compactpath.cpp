/*
 * Removes surplus separators from a path, scanning first so that an already compact path is
 * returned without splitting it.
 */
#include "compactpath.h"

#include <QDir>

namespace {

bool hasEmptyComponent(const QString &path, QChar separator)
{
    if (path.startsWith(separator) || path.endsWith(separator))
        return true;
    for (int i = 1; i < path.size(); ++i) {
        if (path.at(i) == separator && path.at(i - 1) == separator)
            return true;
    }
    return false;
}

} // namespace

QString compactPath(const QString &path)
{
    const QChar separator = QDir::separator();
    if (!hasEmptyComponent(path, separator))
        return path;
    // With "/" as separator "/a//b/" becomes "a/b", so an absolute path loses its root, and a path
    // of separators alone becomes empty.
    return path.split(separator, Qt::SkipEmptyParts).join(separator);
}
