// One pane's smooth scroll.
#include "editor/control/SmoothScrollManager.h"

#include <algorithm>
#include <limits>

#include "editor/control/ClampToInt32.h"

namespace qm {

// Turns requested rows and columns into pixel steps, each axis on its own. Scroll queues whole
// units, Step consumes some of the pixels and moves Position as units are passed, and Finish or
// Cancel takes the rest at once. While Unit stays unchanged, Pixels equals Pending * Unit +
// Remainder, barring clamping. Units of at least 1 keep the divisions valid.
void TSmoothScrollManager::SetUnits(int32_t horzUnit, int32_t vertUnit) {
  horz_.Unit = std::max(horzUnit, 1);
  vert_.Unit = std::max(vertUnit, 1);
}

void TSmoothScrollManager::SetSteps(int32_t horzStep, int32_t vertStep) {
  horz_.Step = std::max(horzStep, 1);
  vert_.Step = std::max(vertStep, 1);
}

void TSmoothScrollManager::Restart(int32_t topRow, int32_t leftColumn) {
  for (TAxis* axis : {&horz_, &vert_}) axis->Pending = axis->Remainder = axis->Pixels = 0;
  vert_.Position = topRow;
  horz_.Position = leftColumn;
  active_ = false;
  stepCount_ = 1;
}

void TSmoothScrollManager::Scroll(TAxis& axis, int32_t count) {
  if (count == 0) return;
  // Pixels are what the steps consume, so they are capped with the rows that they stand for.
  const int64_t limit = std::numeric_limits<int32_t>::max() / axis.Unit;
  const int64_t pending = std::clamp<int64_t>(int64_t{axis.Pending} + count, -limit, limit);
  // Only the part that fitted under the limit is turned into pixels. Opposite counts cancel out,
  // and acceleration already reached is kept.
  const int64_t added = pending - axis.Pending;
  axis.Pending = static_cast<int32_t>(pending);
  axis.Pixels = ClampToInt32(int64_t{axis.Pixels} + added * axis.Unit);
  active_ = horz_.Pixels != 0 || vert_.Pixels != 0;
}

int32_t TSmoothScrollManager::StepAxis(TAxis& axis) const {
  const int64_t stride = int64_t{axis.Step} * stepCount_;
  if (axis.Pixels > 0) {
    const int32_t step = static_cast<int32_t>(std::min<int64_t>(stride, axis.Pixels));
    axis.Pixels -= step;
    axis.Remainder -= step;
    // With unit 16, 48 pixels left and a stride of 20, Remainder goes to -20: one row is passed,
    // leaving Remainder -4 and Pending 2.
    const int32_t rows = -axis.Remainder / axis.Unit;
    if (rows > 0) {
      axis.Remainder += axis.Unit * rows;
      axis.Position += rows;
      axis.Pending -= rows;
    }
    return -step;
  }
  if (axis.Pixels < 0) {
    const int32_t step = static_cast<int32_t>(std::min<int64_t>(stride, -int64_t{axis.Pixels}));
    axis.Pixels += step;
    axis.Remainder += step;
    if (axis.Remainder > 0) {
      // Rounds up, since moving back one pixel already enters the previous row: with unit 16,
      // Remainder 5 passes one row and becomes -11, while 16 also passes one and becomes 0.
      const int32_t rows = (axis.Remainder - 1) / axis.Unit + 1;
      axis.Remainder -= axis.Unit * rows;
      axis.Position -= rows;
      axis.Pending += rows;
    }
    return step;
  }
  return 0;
}

void TSmoothScrollManager::Step() {
  const int32_t dx = StepAxis(horz_);
  const int32_t dy = StepAxis(vert_);
  if (horz_.Pixels == 0 && vert_.Pixels == 0) active_ = false;
  // Raised after both axes have moved, so a base step of 3 gives strides of 3, 6, 9.
  if (accelerate_ && stepCount_ < std::numeric_limits<int32_t>::max()) ++stepCount_;
  if (OnStep) OnStep(dx, dy);
}

int32_t TSmoothScrollManager::FinishAxis(TAxis& axis) {
  if (axis.Pixels == 0) return 0;
  const int32_t delta = -axis.Pixels;
  axis.Pixels = 0;
  // Position already includes the rows passed, so adding Pending lands on the target.
  axis.Position = ClampToInt32(int64_t{axis.Position} + axis.Pending);
  axis.Pending = 0;
  axis.Remainder = 0;
  return delta;
}

void TSmoothScrollManager::Finish() {
  if (!active_) return;
  active_ = false;
  const int32_t dx = FinishAxis(horz_);
  const int32_t dy = FinishAxis(vert_);
  if (OnStep) OnStep(dx, dy);
}

// The position still jumps to the target; only the pixel move is dropped.
void TSmoothScrollManager::Cancel() {
  if (!active_) return;
  active_ = false;
  FinishAxis(horz_);
  FinishAxis(vert_);
}

}  // namespace qm
