// The pixel value that a settings colour paints, for comparing with image pixels.
#pragma once

#include <QRgb>

#include "platform/gui/Color.h"

namespace qm::test {

inline QRgb Rgb(TColor color) { return ToQColor(color).rgb(); }

}  // namespace qm::test
