#pragma once

#include <QLineF>

// One edge of a soft shadow: the line on the widget's border and the matching line on the
// inner shadow rectangle; the gradient runs from the first to the second.
struct ShadowQuad
{
    QLineF outer;
    QLineF inner;
};
