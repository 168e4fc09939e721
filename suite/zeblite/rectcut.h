#pragma once

#include <QRect>

namespace quirm {

// Cuts the top `height` rows off rect and returns them; rect keeps the rows below. The
// height is bounded to 0 and the rectangle's own height, so a tall cut takes it all.
QRect cutRectTop(QRect &rect, int height);

} // namespace quirm
