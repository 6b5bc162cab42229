// The middle-button auto-scroll's motion: the pointer's offset from the centre of the cursor
// window gives a direction, a pointer shape and a speed per axis; ticks turn the speeds into
// steps, faster with Ctrl and Shift.
#pragma once

#include <cstdint>

#include "editor/control/TimedScroll.h"

namespace qm {

// The pointer shapes, in the order the program loads them.
enum class TAutoScrollCursor : uint8_t { NEWS, NS, EW, N, NE, E, SE, S, SW, W, NW };
inline constexpr int kAutoScrollCursorCount = 11;
// "IMC_NEWS", "IMC_NS", ...
const char* AutoScrollCursorName(TAutoScrollCursor cursor);

// One axis of a client coordinate of the cursor window: 0 over the window's middle (5 to 16),
// else the pixels beyond it, negative towards the top or left.
int32_t AutoScrollOffset(int32_t coordinate);
TAutoScrollCursor AutoScrollCursorFor(bool horz, bool vert, int32_t dx, int32_t dy);
// How far left the speeds are shifted: 1 with Ctrl, 2 with Shift, 3 with both.
int32_t AutoScrollShift(bool ctrl, bool shift);

class TAutoScrollMotion {
public:
  // The client point of the cursor window that lies on the press.
  static constexpr int32_t kCentre = 10;

  // Divisors below 1 count as 1.
  void Start(bool horz, bool vert, int32_t horzDivisor, int32_t vertDivisor, uint32_t now);
  // Neither axis scrolls any more.
  void Stop();
  // The pointer at a client point of the cursor window; the shape to show there.
  TAutoScrollCursor PointerAt(int32_t x, int32_t y);
  TScrollSteps Tick(uint32_t now, int32_t shift) { return scroll_.Tick(now, shift); }

  bool Horz() const { return horz_; }
  bool Vert() const { return vert_; }
  // The pointer left the centre since the start.
  bool Moved() const { return moved_; }
  TAutoScrollCursor Cursor() const { return cursor_; }
  const TTimedScroll& Scroll() const { return scroll_; }

private:
  bool horz_ = false;
  bool vert_ = false;
  bool moved_ = false;
  int32_t horzDivisor_ = 8;
  int32_t vertDivisor_ = 8;
  TAutoScrollCursor cursor_ = TAutoScrollCursor::NEWS;
  TTimedScroll scroll_;
};

}  // namespace qm
