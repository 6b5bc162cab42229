// The status bar's progress bar, driven through the bar.
#include "ui/InnerProgressBar.h"

#include <QProgressBar>

#include <algorithm>

#include "ui/EditorStatusBar.h"

namespace qm {

namespace {

// Qt ignores a value outside the range, and resets the bar below its minimum when the range
// leaves the value out; the position stays at the nearer end instead.
void MoveInRange(QProgressBar& control, int32_t position) {
  control.setValue(std::clamp(position, control.minimum(), control.maximum()));
}

}  // namespace

void TInnerProgressBar::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible_) {
    bar_.InsertProgressPanel();
  } else {
    bar_.RemoveProgressPanel();
  }
}

void TInnerProgressBar::SetWidth(int32_t width) {
  width_ = std::max(width, int32_t{0});
  if (visible_) bar_.ResizeProgressPanel();
}

int32_t TInnerProgressBar::Min() const { return bar_.ProgressControl()->minimum(); }

void TInnerProgressBar::SetMin(int32_t min) {
  QProgressBar& control = *bar_.ProgressControl();
  const int32_t position = control.value();
  control.setMinimum(min);
  MoveInRange(control, position);
}

int32_t TInnerProgressBar::Max() const { return bar_.ProgressControl()->maximum(); }

void TInnerProgressBar::SetMax(int32_t max) {
  QProgressBar& control = *bar_.ProgressControl();
  const int32_t position = control.value();
  control.setMaximum(max);
  MoveInRange(control, position);
}

int32_t TInnerProgressBar::Position() const { return bar_.ProgressControl()->value(); }

void TInnerProgressBar::SetPosition(int32_t position) { MoveInRange(*bar_.ProgressControl(), position); }

}  // namespace qm
