// The step of a mouse wheel that scrolls or steps one unit.
#pragma once

namespace qm {

// One notch's angle delta, in eighths of a degree.
inline constexpr int kWheelStep = 120;

}  // namespace qm
