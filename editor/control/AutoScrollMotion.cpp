// The middle-button auto-scroll's motion.
#include "editor/control/AutoScrollMotion.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace qm {

namespace {

using C = TAutoScrollCursor;

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

int Sign(int32_t v) { return (v > 0) - (v < 0); }

// The result is a fixed-point speed in 1/256 units, cut towards zero: offset 20 with divisor 8
// gives 640, offset -3 gives -96. The product is taken in 64 bits because the offset may be near
// the ends of its range.
int32_t AxisSpeed(int32_t offset, int32_t divisor) {
  const int64_t speed = int64_t(offset) * 256 / divisor;
  // The lower bound is -kMaxInt rather than the type's minimum, so a speed can be negated without
  // overflow.
  return static_cast<int32_t>(std::clamp<int64_t>(speed, -kMaxInt, kMaxInt));
}

}  // namespace

const char* AutoScrollCursorName(TAutoScrollCursor cursor) {
  static const char* const names[kAutoScrollCursorCount] = {"IMC_NEWS", "IMC_NS", "IMC_EW", "IMC_N",
                                                            "IMC_NE",   "IMC_E",  "IMC_SE", "IMC_S",
                                                            "IMC_SW",   "IMC_W",  "IMC_NW"};
  // A value outside the enumeration gives an index past the table and so the empty name.
  const auto index = static_cast<size_t>(cursor);
  return index < std::size(names) ? names[index] : "";
}

// Both sides start at one pixel, with no jump at the dead zone's edge: 4 gives -1 and 17 gives 1.
int32_t AutoScrollOffset(int32_t coordinate) {
  // Saturates rather than overflow at the ends of the range.
  if (coordinate < 5) return static_cast<int32_t>(std::max<int64_t>(int64_t(coordinate) - 5, -kMaxInt));
  if (coordinate <= 16) return 0;
  return coordinate - 16;
}

TAutoScrollCursor AutoScrollCursorFor(bool horz, bool vert, int32_t dx, int32_t dy) {
  static const C both[3][3] = {{C::NW, C::N, C::NE}, {C::W, C::NEWS, C::E}, {C::SW, C::S, C::SE}};
  static const C vertOnly[3] = {C::N, C::NS, C::S};
  static const C horzOnly[3] = {C::W, C::EW, C::E};
  // The signs -1, 0 and 1 become the table indexes 0, 1 and 2: dx -3 and dy 7 give h 0 and v 2,
  // which is SW.
  const int h = Sign(dx) + 1;
  const int v = Sign(dy) + 1;
  if (horz && vert) return both[v][h];
  if (vert) return vertOnly[v];
  if (horz) return horzOnly[h];
  return C::NEWS;
}

int32_t AutoScrollShift(bool ctrl, bool shift) { return (ctrl ? 1 : 0) + (shift ? 2 : 0); }

void TAutoScrollMotion::Start(bool horz, bool vert, int32_t horzDivisor, int32_t vertDivisor, uint32_t now) {
  horz_ = horz;
  vert_ = vert;
  // AxisSpeed divides by these, so they must never be 0.
  horzDivisor_ = std::max(horzDivisor, 1);
  vertDivisor_ = std::max(vertDivisor, 1);
  moved_ = false;
  cursor_ = AutoScrollCursorFor(horz, vert, 0, 0);
  scroll_.Restart(now);
}

// The moved flag and the cursor keep their last values until the next Start.
void TAutoScrollMotion::Stop() {
  horz_ = false;
  vert_ = false;
  scroll_.Clear();
}

TAutoScrollCursor TAutoScrollMotion::PointerAt(int32_t x, int32_t y) {
  // Any point but the exact centre counts, even one in the dead zone where the speed stays 0.
  if (x != kCentre || y != kCentre) moved_ = true;
  // A locked axis gets offset 0, so it has neither speed nor influence on the shape.
  const int32_t dx = horz_ ? AutoScrollOffset(x) : 0;
  const int32_t dy = vert_ ? AutoScrollOffset(y) : 0;
  scroll_.Horz().SetSpeed(AxisSpeed(dx, horzDivisor_));
  scroll_.Vert().SetSpeed(AxisSpeed(dy, vertDivisor_));
  cursor_ = AutoScrollCursorFor(horz_, vert_, dx, dy);
  return cursor_;
}

}  // namespace qm
