// Counts consecutive clicks close in time and place: single, double, triple and so on.
#pragma once

#include <cstdint>

#include "editor/control/MouseSystem.h"

namespace qm {

class TClickAnalyzer {
public:
  // The system must outlive the analyzer. Capacity 1, limit from the system's double-click time.
  explicit TClickAnalyzer(const TMouseSystem& system);

  // Ignored when n equals the capacity or is below 1; otherwise the series starts afresh.
  void SetMaxCount(int32_t n);
  int32_t MaxCount() const { return maxCount_; }
  int32_t Count() const { return count_; }

  void SetUseSystemTime(bool value);
  bool UseSystemTime() const { return useSystemTime_; }
  // The limit while the system's time is not used.
  void SetCustomTime(uint32_t milliseconds);
  uint32_t CustomTime() const { return customTime_; }
  uint32_t TimeLimit() const { return timeLimit_; }
  int32_t MaxDX() const { return maxDX_; }
  int32_t MaxDY() const { return maxDY_; }

  // Clears the series and re-reads the time limit and the two distances.
  void Reset();
  // The number of earlier clicks in the series: 0 single, 1 double, 2 triple. With a full
  // series the click is counted but not recorded, so the next one starts a new series.
  int32_t Click(int32_t x, int32_t y);

private:
  void UpdateTimeLimit();

  const TMouseSystem& system_;
  int32_t count_ = 0;
  int32_t maxCount_ = 1;
  // Only the newest click's time is ever compared, so no more are kept.
  uint32_t lastTime_ = 0;
  bool useSystemTime_ = true;
  uint32_t timeLimit_ = 0;
  uint32_t customTime_ = 0;
  int32_t lastX_ = 0;
  int32_t lastY_ = 0;
  int32_t maxDX_ = 0;
  int32_t maxDY_ = 0;
};

}  // namespace qm
