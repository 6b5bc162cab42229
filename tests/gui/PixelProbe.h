// Small helpers that look at the pixels of a test image.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>

namespace qm::test {

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;

inline QImage SolidImage(int width, int height, QRgb color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Every pixel its own colour, so that moved pixels can be traced back to where they came from.
inline QImage PatternImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256));
  return image;
}

inline int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& match) {
  int count = 0;
  const QRect area = rect & image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (match(image.pixel(x, y))) ++count;
  return count;
}

inline int CountColor(const QImage& image, const QRect& rect, QRgb color) {
  return CountPixels(image, rect, [color](QRgb p) { return (p & 0xFFFFFF) == (color & 0xFFFFFF); });
}

inline int CountNotColor(const QImage& image, const QRect& rect, QRgb color) {
  return CountPixels(image, rect, [color](QRgb p) { return (p & 0xFFFFFF) != (color & 0xFFFFFF); });
}

// The region of pixels that differ between two images of one size.
inline QRegion ChangedRegion(const QImage& before, const QImage& after) {
  QRegion changed;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) changed += QRect(x, y, 1, 1);
  return changed;
}

// Regions compare by the pixels they hold, not by how their rectangles were added.
inline bool SamePixels(const QRegion& a, const QRegion& b) { return a.xored(b).isEmpty(); }

}  // namespace qm::test
