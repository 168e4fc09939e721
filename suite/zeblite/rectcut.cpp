#include "rectcut.h"

#include <QtGlobal>

namespace quirm {

QRect cutRectTop(QRect &rect, int height)
{
    const int rows = qBound(0, height, qMax(0, rect.height()));
    const QRect strip(rect.left(), rect.top(), rect.width(), rows);
    rect.setTop(rect.top() + rows);
    return strip;
}

} // namespace quirm
