// The process's one smooth-scroll stepper: it steps one pane's scroll at a time on the GUI
// thread, and handing it another pane's scroll finishes the running one at once.
#pragma once

namespace qm {

class TSmoothScrollManager;

class TSmoothScrollThread {
public:
  virtual ~TSmoothScrollThread() = default;
  // GUI thread. A manager other than the running one: the running one is finished, then the
  // new one is stepped until it has no pixels left.
  virtual void SetManager(TSmoothScrollManager* manager) = 0;
  // GUI thread: the running scroll jumps to its end and is forgotten.
  virtual void FinishCurrent() = 0;
  // GUI thread: a manager about to be freed is forgotten without a last step.
  virtual void Forget(TSmoothScrollManager* manager) = 0;
  virtual TSmoothScrollManager* Manager() const = 0;
};

}  // namespace qm
