// One pane's smooth scroll: whole rows and columns to pass, moved a few pixels per step, with
// the position the steps have reached and how far the picture stands off the row grid.
#pragma once

#include <cstdint>
#include <functional>

namespace qm {

class TSmoothScrollManager {
public:
  // Pixels the picture moves by (negative: up or left, as the text does when scrolling on).
  using TStepEvent = std::function<void(int32_t dx, int32_t dy)>;

  // Pixels per column and per row; values below 1 count as 1.
  void SetUnits(int32_t horzUnit, int32_t vertUnit);
  // Pixels per step before acceleration; values below 1 count as 1.
  void SetSteps(int32_t horzStep, int32_t vertStep);
  // Each step is one base step longer than the one before.
  void SetAccelerate(bool accelerate) { accelerate_ = accelerate; }

  // A new scroll from this position: nothing pending, stepping from its first step.
  void Restart(int32_t topRow, int32_t leftColumn);
  void ScrollColumns(int32_t count) { Scroll(horz_, count); }
  void ScrollRows(int32_t count) { Scroll(vert_, count); }

  void Step();
  // Jumps to the end, telling OnStep the whole remaining move.
  void Finish();
  // Ends in the counters only; OnStep hears nothing.
  void Cancel();

  bool Active() const { return active_; }
  int32_t TopRow() const { return vert_.Position; }
  int32_t LeftColumn() const { return horz_.Position; }
  int32_t PendingRows() const { return vert_.Pending; }
  int32_t PendingColumns() const { return horz_.Pending; }
  // Pixels moved past the last whole row or column, from minus one unit to 0.
  int32_t VertRemainder() const { return vert_.Remainder; }
  int32_t HorzRemainder() const { return horz_.Remainder; }
  int32_t VertPixels() const { return vert_.Pixels; }
  int32_t HorzPixels() const { return horz_.Pixels; }
  int32_t StepCount() const { return stepCount_; }

  TStepEvent OnStep;

private:
  struct TAxis {
    int32_t Unit = 1;
    int32_t Step = 1;
    int32_t Pending = 0;
    int32_t Remainder = 0;
    int32_t Pixels = 0;
    int32_t Position = 0;
  };

  void Scroll(TAxis& axis, int32_t count);
  // One step on one axis; the pixels the picture moves.
  int32_t StepAxis(TAxis& axis) const;
  static int32_t FinishAxis(TAxis& axis);

  TAxis horz_;
  TAxis vert_;
  bool active_ = false;
  bool accelerate_ = false;
  int32_t stepCount_ = 1;
};

}  // namespace qm
