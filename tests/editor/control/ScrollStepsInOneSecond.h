// The steps anything ticked like a timed scroll makes over one second of ticks.
#pragma once

#include <cstdint>

#include "editor/control/TimedScroll.h"

namespace qm {

// Ticks every tickMs after start until one second has passed, with the speeds shifted by shift.
template <class Ticked>
TScrollSteps ScrollStepsInOneSecond(Ticked& ticked, uint32_t tickMs, int32_t shift = 0, uint32_t start = 0) {
  TScrollSteps total;
  for (uint32_t t = tickMs; t <= 1000; t += tickMs) {
    const TScrollSteps steps = ticked.Tick(start + t, shift);
    total.Horz += steps.Horz;
    total.Vert += steps.Vert;
  }
  return total;
}

}  // namespace qm
