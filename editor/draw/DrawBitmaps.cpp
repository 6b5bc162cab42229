// The drawers' pictures, drawn here as text so that they need no resource files.
#include "editor/draw/DrawBitmaps.h"

#include <initializer_list>
#include <string_view>

namespace qm {

namespace {

// '#' is lit; every row has the same length.
QImage FromRows(std::initializer_list<std::string_view> rows) {
  const int height = static_cast<int>(rows.size());
  // The first row sets the width; an empty list gives a 0 x 0 image.
  const int width = height ? static_cast<int>(rows.begin()->size()) : 0;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  int y = 0;
  for (std::string_view row : rows) {
    // The second bound keeps a row shorter than the first from being read past its end; its
    // missing pixels stay black.
    for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x)
      if (row[static_cast<size_t>(x)] == '#') image.setPixel(x, y, qRgb(255, 255, 255));
    ++y;
  }
  return image;
}

}  // namespace

// Built on the first call and kept, so the returned reference stays valid for later calls. The
// picture is 7 x 7.
const QImage& DrawArrowBitmap() {
  static const QImage arrow = FromRows({
      "...#...",
      "....#..",
      ".....#.",
      "#######",
      ".....#.",
      "....#..",
      "...#...",
  });
  return arrow;
}

// 4 pixels wide and 7 high, kept in the same way as the arrow.
const QImage& DrawTriangleBitmap() {
  static const QImage triangle = FromRows({
      "#...",
      "##..",
      "###.",
      "####",
      "###.",
      "##..",
      "#...",
  });
  return triangle;
}

// Adjacent literals join into one row of 50 pixels, so digit 3 starts at x = 15. The fifth column
// of each digit is dark and separates neighbours.
const QImage& DrawDigitStrip() {
  // 0         1         2         3         4         5         6         7         8         9
  static const QImage strip = FromRows({
      ".##.." "..#.." ".##.." "####." "..#.." "####." ".##.." "####." ".##.." ".##..",
      "#..#." ".##.." "#..#." "...#." ".##.." "#...." "#...." "...#." "#..#." "#..#.",
      "#..#." "..#.." "...#." "..#.." "#.#.." "###.." "#...." "..#.." "#..#." "#..#.",
      "#..#." "..#.." "..#.." ".##.." "#.#.." "...#." "###.." "..#.." ".##.." ".###.",
      "#..#." "..#.." ".#..." "...#." "####." "...#." "#..#." ".#..." "#..#." "...#.",
      "#..#." "..#.." "#...." "#..#." "..#.." "#..#." "#..#." ".#..." "#..#." "...#.",
      ".##.." ".###." "####." ".##.." "..#.." ".##.." ".##.." ".#..." ".##.." ".##..",
  });
  return strip;
}

}  // namespace qm
