/*
 * Keeps a breakpoint's state and counts its hits, while its file and line come from the node that
 * the owning list links it to. The setters and MoveTo work under the list's lock and report
 * changes to the owner; the hit methods take no lock themselves. A hit only marks the pass text
 * stale, and UpdatePassText rebuilds it when asked.
 */
#include "debug/session/BreakPoint.h"

#include <mutex>

#include "debug/session/BreakPointList.h"

namespace qm {

TBreakPoint::~TBreakPoint() = default;

const std::string& TBreakPoint::GetFileName() const { return node_->file->name; }

int32_t TBreakPoint::GetLine() const { return node_->line; }

std::string TBreakPoint::GetCondition() const { return condition_ ? condition_->Text() : std::string(); }

void TBreakPoint::SetEnabled(bool value) {
  std::lock_guard guard(owner_->ListLock());
  if (enabled_ == value) return;
  enabled_ = value;
  owner_->NotifyChange();
}

void TBreakPoint::SetPassCount(int32_t value) {
  std::lock_guard guard(owner_->ListLock());
  // Clamped before the comparison, so -1 on a count of 0 is no change and keeps the hits.
  if (value < 0) value = 0;
  if (passCount_ == value) return;
  passCount_ = value;
  hitCount_ = 0;
  passTextStale_ = true;
  UpdatePassText();
  owner_->NotifyChange();
}

void TBreakPoint::SetCondition(const std::string& text) {
  std::lock_guard guard(owner_->ListLock());
  if (condition_) {
    if (!owner_->conditions_.SetText(*condition_, text)) return;
    if (text.empty()) owner_->FreeCondition(*this);
    owner_->NotifyChange();
  } else if (!text.empty()) {
    condition_.reset(owner_->conditions_.Append(*this, text));
    owner_->NotifyChange();
  }
}

void TBreakPoint::SetLine(int32_t line) {
  // The twin keeps its own line; only the breakpoint's line changes.
  MoveTo(GetFileName(), line, twinLine_);
}

void TBreakPoint::MoveTo(const std::string& fileName, int32_t line, int32_t sessionLine) {
  std::lock_guard guard(owner_->ListLock());
  // A copy: the name may be the breakpoint's own, whose file record the move can free.
  const std::string target = fileName;
  const bool hadTwin = hasTwin_;
  if (hadTwin) owner_->RemoveTwin(*this);
  owner_->Unlink(*this);
  owner_->Link(*this, owner_->FileRecord(target), line);
  if (hadTwin) owner_->AddTwin(*this, target, sessionLine);
  owner_->NotifyChange();
}

void TBreakPoint::IncHit() {
  ++hitCount_;
  // Without a pass count the text is "0" whatever the hits, so it stays valid.
  if (passCount_ > 0) passTextStale_ = true;
}

void TBreakPoint::ResetIfPassed() {
  // Must come after IsHit for the same hit: at 3 of 3 the count returns to 0 here and IsHit would
  // then be false.
  if (passCount_ <= hitCount_) {
    hitCount_ = 0;
    if (passCount_ > 0) passTextStale_ = true;
  }
}

bool TBreakPoint::IsHit() const {
  if (!enabled_) return false;
  if (passCount_ < 1) return hitCount_ >= 1;
  return hitCount_ >= passCount_;
}

bool TBreakPoint::UpdatePassText() {
  if (!passTextStale_) return false;
  passTextStale_ = false;
  // Two hits of three read "2/3".
  passText_ = passCount_ < 1 ? std::string("0") : std::to_string(hitCount_) + "/" + std::to_string(passCount_);
  return true;
}

}  // namespace qm
