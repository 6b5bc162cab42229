// The gradient fill that painting code uses where it wants a gradient. It is always there;
// callers still test it, so that a build without it paints plainly.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace qm {

// Fills rect from one colour to the other, left to right or (vertical) top to bottom.
using TGradientFillProc = void (*)(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to,
                                   bool vertical);

extern const TGradientFillProc GradientFillProc;

}  // namespace qm
