// What mouse code asks the desktop: its millisecond clock and how close in time and place two
// clicks must be to make a series. The window side implements it; headless code sees only this.
#pragma once

#include <cstdint>

namespace qm {

class TMouseSystem {
public:
  virtual ~TMouseSystem() = default;
  // Wraps around like a 32-bit tick count.
  virtual uint32_t TickCount() const = 0;
  virtual uint32_t DoubleClickTime() const = 0;
  // How far apart two clicks of a series may lie on each axis, in pixels.
  virtual int32_t DoubleClickWidth() const = 0;
  virtual int32_t DoubleClickHeight() const = 0;
};

}  // namespace qm
