// The debug session on the frame reader: the records of the module and the decision, for every
// statement reported, whether the run goes on or stops.
#include "debug/session/debugger/PerlDebugger.h"

#include "debug/RecordFields.h"

namespace qm {

bool TPerlDebugger::AcceptsRecords() {
  const TDebuggerState state = state_;
  return sessionActive_ && state != TDebuggerState::dsIdle && state != TDebuggerState::dsTerminating;
}

void TPerlDebugger::ModuleDidEnterSub() {
  if (!stepInto_ && stopRequest_ && targetDepth_ >= 0) suppressed_ = true;
  ++depth_;
}

void TPerlDebugger::ModuleDidLeaveSub() {
  const int32_t depth = --depth_;
  if (targetDepth_ == depth) {
    suppressed_ = false;
    targetDepth_ = 0;
  }
}

void TPerlDebugger::ModuleWillRunStatement(const TStatementRecord& record) {
  int32_t evalNumber = 0;
  std::string_view inner;
  // Code compiled by an eval never stops: the user has no source to show it in.
  if (record.file.empty() || ParseEvalName(record.file, evalNumber, inner)) {
    SendNext();
    return;
  }
  // Statements come from one file for long stretches: its path is made once per change.
  const bool sameFile = record.file == reportedFile_;
  if (!sameFile) {
    reportedFile_ = record.file;
    reportedFiles_.FindOrAdd(reportedFile_);
    normalisedFile_ = NormalisedPath(record.file);
  }
  {
    std::lock_guard lock(currentMutex_);
    if (!sameFile) currentFile_ = normalisedFile_;
    currentLine_ = record.line;
  }
  breakPoints_.Lock();
  listLocked_ = true;
  candidates_ = breakPoints_.FindCandidates(normalisedFile_, record.line);
  // With conditions to evaluate the decision waits for the module's "Z", the list still locked.
  if (breakPoints_.PrepareConditions(candidates_)) return;
  DecideBreak();
}

void TPerlDebugger::ModuleDidFindConditionTrue(int32_t index) { breakPoints_.CountConditionHit(index); }

void TPerlDebugger::ModuleDidEndConditions() {
  if (listLocked_) DecideBreak();
}

void TPerlDebugger::DecideBreak() {
  // A breakpoint always stops, also inside a call being stepped over, and ends the step.
  if (breakPoints_.AnyHit(candidates_)) {
    stopRequest_ = true;
    suppressed_ = false;
    targetDepth_ = -1;
  }
  candidates_ = nullptr;
  if (listLocked_.exchange(false)) breakPoints_.Unlock();
  if (stopRequest_ && !suppressed_)
    PostMessage(window_.get(), WM_DBG_BREAK);  // the module waits until a command resumes it
  else
    SendNext();
}

void TPerlDebugger::ModuleDidEvaluateWatch(const TWatchResultRecord& record) {
  watches_.ModuleDidEvaluateWatch(record);
}

void TPerlDebugger::ModuleDidFailWatch(int32_t index, std::string_view message) {
  watches_.ModuleDidFailWatch(index, message);
}

void TPerlDebugger::ModuleDidLoadFile(std::string_view file) {
  if (!OnFileLoaded) return;
  reportedFiles_.FindOrAdd(std::string(file));
  OnFileLoaded(this, NormalisedPath(file));
}

}  // namespace qm
