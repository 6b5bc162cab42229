// The brackets every editing operation of a controller runs in, closed also when it throws.
#pragma once

#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"

namespace qm {

// The selection bracket, the display bracket and one undo step.
class TMOXControler::TEditBracket {
public:
  explicit TEditBracket(TMOXControler& controler) : controler_(controler) {
    controler_.BeginSelChange();
    controler_.BeginDisplayUpdate();
    controler_.kernel_.BeginUndoGroup();
  }
  ~TEditBracket() {
    controler_.kernel_.EndUndoGroup();
    controler_.EndDisplayUpdate();
    controler_.EndSelChange();
  }
  // Deleted so each bracket is closed once.
  TEditBracket(const TEditBracket&) = delete;
  TEditBracket& operator=(const TEditBracket&) = delete;

private:
  TMOXControler& controler_;
};

// The kernel's edit-begin and edit-end events around one change of the document.
class TEditEventScope {
public:
  TEditEventScope(TMOXKernel& kernel, const void* editor) : kernel_(kernel), editor_(reinterpret_cast<intptr_t>(editor)) {
    kernel_.BroadcastToViews(TViewCode::EditBegin, editor_);
  }
  ~TEditEventScope() { kernel_.BroadcastToViews(TViewCode::EditEnd, editor_); }
  // Deleted so each event pair is raised once.
  TEditEventScope(const TEditEventScope&) = delete;
  TEditEventScope& operator=(const TEditEventScope&) = delete;

private:
  TMOXKernel& kernel_;
  intptr_t editor_;
};

}  // namespace qm
