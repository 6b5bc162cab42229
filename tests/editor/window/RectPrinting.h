// Readable rectangles and points in test failures.
#pragma once

#include <ostream>

#include <QPoint>
#include <QRect>

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// global namespace beside QRect.
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

// This follows the same lookup rule for QPoint.
inline void PrintTo(const QPoint& point, std::ostream* out) { *out << "QPoint(" << point.x() << ", " << point.y() << ")"; }
