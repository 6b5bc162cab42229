// The middle-button auto-scroll of one pane, as its controller drives it. The window side
// implements it over the kernel's mouse extension; headless code sees only this.
#pragma once

#include <cstdint>

#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"

namespace qm {

// Steps to scroll by, columns and rows, negative towards the start.
using TAutoScrollEvent = TMethod<void(TObject* sender, int32_t horzSteps, int32_t vertSteps)>;

class TAutoScroller {
public:
  virtual ~TAutoScroller() = default;
  // Stops any auto-scroll and starts one centred on the pane's client point, which calls
  // onScroll as the pointer moves away; nothing more when neither axis may scroll.
  virtual void Start(int32_t x, int32_t y, bool vert, bool horz, TAutoScrollEvent onScroll) = 0;
  virtual void Stop() = 0;
  // Running for this pane's kernel.
  virtual bool IsActive() const = 0;
  // Running, and the middle button was released without moving: any click ends it.
  virtual bool IsHold() const = 0;
};

}  // namespace qm
