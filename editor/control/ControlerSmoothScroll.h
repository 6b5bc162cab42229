// A controller's smooth scrolling: its scroll manager, set up from the kernel's settings and
// handed to the process's stepper when the scroll is shorter than a page.
#pragma once

#include "editor/control/ControlerScrollStepper.h"
#include "editor/control/SmoothScrollManager.h"

namespace qm {

class TMOXControler;
class TSmoothScrollThread;

class TControlerSmoothScroll : public TControlerScrollStepper {
public:
  // Every step goes to the controller's SmoothStep. Both must outlive this object.
  TControlerSmoothScroll(TMOXControler& controler, TSmoothScrollThread& thread);
  // The stepper forgets the manager, so no step reaches a controller that is gone.
  ~TControlerSmoothScroll() override;
  // Deleted because the stepper holds the manager by address.
  TControlerSmoothScroll(const TControlerSmoothScroll&) = delete;
  TControlerSmoothScroll& operator=(const TControlerSmoothScroll&) = delete;

  bool Busy() const override { return manager_.Active(); }
  bool Start(int32_t columns, int32_t rows) override;
  void Finish() override;

  const TSmoothScrollManager& Manager() const { return manager_; }

private:
  TMOXControler& controler_;
  TSmoothScrollThread& thread_;
  TSmoothScrollManager manager_;
};

}  // namespace qm
