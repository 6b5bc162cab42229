// A number edit that steps on the mouse wheel: a small step per notch, a large one with Shift.
#pragma once

#include "ui/FilterEdit.h"

namespace qm {

class TNumFilterEdit : public TFilterEdit {
public:
  explicit TNumFilterEdit(QWidget* parent = nullptr);

  virtual void StepDown();
  virtual void StepUp();
  virtual void PageDown();
  virtual void PageUp();

protected:
  void wheelEvent(QWheelEvent* event) override;

private:
  // Eighths of a degree not yet turned into notches, so that fine-grained wheels step too.
  int wheelRest_ = 0;
};

}  // namespace qm
