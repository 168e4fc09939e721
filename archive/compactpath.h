#pragma once

#include <QString>

// The components of path, split at QDir::separator() with empty ones dropped, joined with
// the separator again: no leading, trailing or doubled separators. A path that has none is
// returned as it is, sharing its text.
QString compactPath(const QString &path);
