// The stepping of a smooth scroll, behind an interface so a pane can scroll without one.
#pragma once

#include <cstdint>

namespace qm {

class TControlerScrollStepper {
public:
  virtual ~TControlerScrollStepper() = default;
  // A smooth scroll is in progress: the controller refuses to operate meanwhile.
  virtual bool Busy() const = 0;
  // Takes over a scroll by whole columns and rows; false leaves the controller to jump.
  virtual bool Start(int32_t columns, int32_t rows) = 0;
  // The scroll in progress jumps to its end.
  virtual void Finish() = 0;
};

}  // namespace qm
