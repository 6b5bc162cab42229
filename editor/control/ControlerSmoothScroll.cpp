// A controller's smooth scrolling.
#include "editor/control/ControlerSmoothScroll.h"

#include <cstdlib>

#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/control/SmoothScrollThread.h"

namespace qm {

// Runs a controller's scroll as a series of steps, each passed by the manager's OnStep to
// SmoothStep. Start sets the manager up from the kernel and the current view, queues the amounts,
// and only then hands it to the thread. A false result leaves the caller to jump.
TControlerSmoothScroll::TControlerSmoothScroll(TMOXControler& controler, TSmoothScrollThread& thread)
    : controler_(controler), thread_(thread) {
  manager_.OnStep = [this](int32_t dx, int32_t dy) { controler_.SmoothStep(dx, dy); };
}

TControlerSmoothScroll::~TControlerSmoothScroll() { thread_.Forget(&manager_); }

bool TControlerSmoothScroll::Start(int32_t columns, int32_t rows) {
  if (manager_.Active()) return false;
  const TMOXKernel& kernel = controler_.Kernel();
  manager_.SetAccelerate(kernel.Options.TurboScroll);
  manager_.SetUnits(kernel.CharWidth(), kernel.RowHeight());
  if (kernel.Options.SmoothPageScroll)
    manager_.SetSteps(kernel.CharWidth(), kernel.RowHeight());
  else
    manager_.SetSteps(kernel.GetHorzSmooth(), kernel.GetVertSmooth());
  manager_.Restart(controler_.TopRow(), controler_.LeftColumn());
  // A page or more is never animated: the rows that remain to be seen jump in at once.
  if (std::abs(int64_t{rows}) > controler_.RowsPerPage() ||
      (columns != 0 && std::abs(int64_t{columns}) >= controler_.ColumnsPerPage()))
    return false;
  manager_.ScrollColumns(columns);
  manager_.ScrollRows(rows);
  // Amounts that leave the manager idle give the thread nothing to run, so it is not handed over.
  if (!manager_.Active()) return false;
  thread_.SetManager(&manager_);
  return true;
}

void TControlerSmoothScroll::Finish() {
  // The thread may hold another manager, and finishing that one would end the wrong scroll.
  if (thread_.Manager() == &manager_)
    thread_.FinishCurrent();
  else
    manager_.Finish();
}

}  // namespace qm
