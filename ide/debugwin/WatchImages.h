// The pictures of a debugger value's kind (scalar, array, hash, error), by the image indexes
// FormatWatchValue gives.
#pragma once

#include <QImage>

namespace qm {

inline constexpr int kWatchImageSize = 16;

// A null image for an index without picture.
const QImage& WatchImage(int imageIndex);

}  // namespace qm
