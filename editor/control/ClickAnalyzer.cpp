// Counts consecutive clicks close in time and place.
#include "editor/control/ClickAnalyzer.h"

#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

// 64-bit so that clicks at opposite ends of the coordinate range cannot overflow.
bool Near(int32_t a, int32_t b, int32_t limit) { return std::llabs(int64_t(a) - int64_t(b)) <= limit; }

}  // namespace

TClickAnalyzer::TClickAnalyzer(const TMouseSystem& system) : system_(system), customTime_(system.DoubleClickTime()) {
  Reset();
}

void TClickAnalyzer::SetMaxCount(int32_t n) {
  if (n == maxCount_ || n < 1) return;
  maxCount_ = n;
  count_ = 0;
}

void TClickAnalyzer::SetUseSystemTime(bool value) {
  useSystemTime_ = value;
  UpdateTimeLimit();
}

void TClickAnalyzer::SetCustomTime(uint32_t milliseconds) {
  customTime_ = milliseconds;
  UpdateTimeLimit();
}

void TClickAnalyzer::UpdateTimeLimit() { timeLimit_ = useSystemTime_ ? system_.DoubleClickTime() : customTime_; }

void TClickAnalyzer::Reset() {
  count_ = 0;
  UpdateTimeLimit();
  maxDX_ = std::max(system_.DoubleClickWidth(), 0);
  maxDY_ = std::max(system_.DoubleClickHeight(), 0);
}

int32_t TClickAnalyzer::Click(int32_t x, int32_t y) {
  const uint32_t now = system_.TickCount();
  // Unsigned difference: right across the tick count's wrap-around.
  if (count_ > 0 && now - lastTime_ <= timeLimit_ && Near(lastX_, x, maxDX_) && Near(lastY_, y, maxDY_)) {
    const int32_t earlier = count_;
    if (count_ < maxCount_) {
      lastX_ = x;
      lastY_ = y;
      lastTime_ = now;
      ++count_;
    } else {
      count_ = 0;
    }
    return earlier;
  }
  lastX_ = x;
  lastY_ = y;
  lastTime_ = now;
  count_ = 1;
  return 0;
}

}  // namespace qm
