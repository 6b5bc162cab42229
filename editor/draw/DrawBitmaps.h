// The drawers' own small pictures, lit where they paint: the tab arrow, the triangle mark and
// the gauge's 5 x 7 digit strip (digit d at x = 5 d).
#pragma once

#include <QImage>

namespace qm {

const QImage& DrawArrowBitmap();
const QImage& DrawTriangleBitmap();
const QImage& DrawDigitStrip();
inline constexpr int kDrawDigitWidth = 5;
inline constexpr int kDrawDigitHeight = 7;

}  // namespace qm
