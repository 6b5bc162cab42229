/*
 * Holds each breakpoint in up to three places: breakPoints_ owns it, the sorted file and line
 * records find it by its place in the source, and during a session sessionCopy_ finds it by the
 * place the interpreter reports. The last two hold plain pointers, so a breakpoint leaves them
 * before it is freed or in the same locked step. A stop is decided by FindCandidates,
 * PrepareConditions, a CountConditionHit for each condition that was true, and then AnyHit, with
 * the list locked throughout. Changes to the list take the same lock.
 */
#include "debug/session/BreakPointList.h"

#include <algorithm>
#include <mutex>

#include "debug/DebugFrame.h"
#include "debug/session/WatchTextCodes.h"
#include "editor/codes/TextCoverterError.h"
#include "platform/rtl/Utf.h"

namespace qm {

TBreakPointList::TBreakPointList() : conditions_(*this) { SetName("BreakPoint"); }

TBreakPointList::~TBreakPointList() {
  // The breakpoints free their conditions; the condition list must not send anything then.
  SetChannel(nullptr);
}

TBreakPoint* TBreakPointList::NewBreakPoint(const std::string& fileName, int32_t line) {
  // The constructor is private and open to this class as a friend, so std::make_unique could not
  // call it.
  breakPoints_.push_back(std::unique_ptr<TBreakPoint>(new TBreakPoint(*this)));
  TBreakPoint* breakPoint = breakPoints_.back().get();
  Link(*breakPoint, FileRecord(fileName), line);
  return breakPoint;
}

TBreakPoint* TBreakPointList::AddBreakPoint(const std::string& fileName, int32_t line) {
  BeginUpdate();
  TBreakPoint* breakPoint = nullptr;
  {
    std::lock_guard guard(ListLock());
    breakPoint = NewBreakPoint(fileName, line);
    NotifyAdded(breakPoint);
    NotifyChange();
  }
  // Comes after the guard's block, so that whatever ends with the update runs once this call has
  // given up the lock.
  EndUpdate();
  return breakPoint;
}

TBreakPoint* TBreakPointList::AddBreakPointDuringSession(const std::string& fileName, int32_t line,
                                                         int32_t sessionLine) {
  BeginUpdate();
  TBreakPoint* breakPoint = nullptr;
  {
    std::lock_guard guard(ListLock());
    breakPoint = NewBreakPoint(fileName, line);
    if (Active()) AddTwin(*breakPoint, fileName, sessionLine);
    NotifyAdded(breakPoint);
    NotifyChange();
  }
  EndUpdate();
  return breakPoint;
}

void TBreakPointList::DeleteBreakPoint(TBreakPoint* breakPoint) {
  std::lock_guard guard(ListLock());
  // The pointer is only compared until it is found, so one that is not in the list changes
  // nothing.
  const auto it = std::find_if(breakPoints_.begin(), breakPoints_.end(),
                               [&](const std::unique_ptr<TBreakPoint>& item) { return item.get() == breakPoint; });
  if (it == breakPoints_.end()) return;
  if (breakPoint->hasTwin_) RemoveTwin(*breakPoint);
  FreeCondition(*breakPoint);
  Unlink(*breakPoint);
  // Listeners are told before the erase below, while the pointer still refers to a living
  // breakpoint.
  NotifyDeleted(breakPoint);
  breakPoints_.erase(it);
  NotifyChange();
}

void TBreakPointList::Clear() {
  BeginUpdate();
  {
    std::lock_guard guard(ListLock());
    sessionCopy_.Clear();
    // Done before the breakpoints free their conditions, since the condition list holds plain
    // pointers to them. One command then clears the module, instead of one deletion for each
    // condition, and none is sent when there are no conditions.
    if (conditions_.Count() > 0) conditions_.Clear();
    while (!breakPoints_.empty()) {
      breakPoints_.pop_back();
      NotifyChange();
    }
    files_.clear();
    NotifyCleared();
  }
  EndUpdate();
}

const TBreakPointFile* TBreakPointList::FindFile(const std::string& fileName) const {
  const auto it = std::lower_bound(files_.begin(), files_.end(), fileName,
                                   [](const std::unique_ptr<TBreakPointFile>& file, const std::string& name) {
                                     return file->name < name;
                                   });
  return it != files_.end() && (*it)->name == fileName ? it->get() : nullptr;
}

TBreakPointFile& TBreakPointList::FileRecord(const std::string& fileName) {
  // Inserting at the lower bound keeps files_ sorted by name, which the binary search here and in
  // FindFile relies on.
  const auto it = std::lower_bound(files_.begin(), files_.end(), fileName,
                                   [](const std::unique_ptr<TBreakPointFile>& file, const std::string& name) {
                                     return file->name < name;
                                   });
  if (it != files_.end() && (*it)->name == fileName) return **it;
  auto file = std::make_unique<TBreakPointFile>();
  file->name = fileName;
  return **files_.insert(it, std::move(file));
}

void TBreakPointList::Link(TBreakPoint& breakPoint, TBreakPointFile& file, int32_t line) {
  const auto it = std::lower_bound(file.lines.begin(), file.lines.end(), line,
                                   [](const std::unique_ptr<TBreakPointLine>& node, int32_t value) {
                                     return node->line < value;
                                   });
  TBreakPointLine* node = nullptr;
  if (it != file.lines.end() && (*it)->line == line) {
    node = it->get();
  } else {
    auto made = std::make_unique<TBreakPointLine>();
    made->line = line;
    made->file = &file;
    node = file.lines.insert(it, std::move(made))->get();
  }
  // Newest first: linking A, then B, then C at one line gives the chain C, B, A. Code that links a
  // whole chain again must therefore go through it from the back.
  node->chain.insert(node->chain.begin(), &breakPoint);
  breakPoint.node_ = node;
}

// May free the line node and even the file record, so pointers to either must not be used after
// the call. A breakpoint that is not linked is left as it is.
void TBreakPointList::Unlink(TBreakPoint& breakPoint) {
  TBreakPointLine* node = breakPoint.node_;
  if (!node) return;
  breakPoint.node_ = nullptr;
  node->chain.erase(std::remove(node->chain.begin(), node->chain.end(), &breakPoint), node->chain.end());
  if (!node->chain.empty()) return;
  TBreakPointFile* file = node->file;
  std::erase_if(file->lines, [&](const std::unique_ptr<TBreakPointLine>& item) { return item.get() == node; });
  if (!file->lines.empty()) return;
  std::erase_if(files_, [&](const std::unique_ptr<TBreakPointFile>& item) { return item.get() == file; });
}

void TBreakPointList::AddTwin(TBreakPoint& breakPoint, const std::string& fileName, int32_t sessionLine) {
  // The path and line are kept in the breakpoint as the key of its twin. RemoveTwin needs exactly
  // this key, and the breakpoint's own line may have changed by then.
  breakPoint.twinFile_ = NormalisedBreakPointPath(fileName);
  breakPoint.twinLine_ = sessionLine;
  breakPoint.hasTwin_ = true;
  sessionCopy_.Add(breakPoint, breakPoint.twinFile_, sessionLine);
}

void TBreakPointList::RemoveTwin(TBreakPoint& breakPoint) {
  if (!breakPoint.hasTwin_) return;
  sessionCopy_.Remove(breakPoint, breakPoint.twinFile_, breakPoint.twinLine_);
  breakPoint.hasTwin_ = false;
}

void TBreakPointList::FreeCondition(TBreakPoint& breakPoint) {
  if (!breakPoint.condition_) return;
  // Remove reads the index from the expression, so it has to run before the expression is freed.
  conditions_.Remove(*breakPoint.condition_);
  breakPoint.condition_.reset();
}

bool TBreakPointList::ForEachInFile(const std::string& fileName,
                                    const std::function<void(TBreakPoint&)>& method) const {
  if (!method) return false;
  const TBreakPointFile* file = FindFile(fileName);
  if (!file) return false;
  // A copy: the method may move or delete what it is given.
  std::vector<TBreakPoint*> all;
  for (const auto& node : file->lines) all.insert(all.end(), node->chain.begin(), node->chain.end());
  for (TBreakPoint* breakPoint : all) method(*breakPoint);
  return true;
}

bool TBreakPointList::RenameFile(const std::string& oldName, const std::string& newName) {
  std::lock_guard guard(ListLock());
  if (oldName == newName) return FindFile(oldName) != nullptr;
  const TBreakPointFile* file = FindFile(oldName);
  if (!file) return false;
  // Every breakpoint goes to the new name; when that name has breakpoints too, the two files join.
  std::vector<TBreakPoint*> moving;
  // Gathered first, as Unlink below frees nodes and finally the record being read. Each chain is
  // taken oldest first, so that linking C, B, A again as A, B, C restores the same order.
  for (const auto& node : file->lines)
    for (auto it = node->chain.rbegin(); it != node->chain.rend(); ++it) moving.push_back(*it);
  for (TBreakPoint* breakPoint : moving) {
    // Read before Unlink, which clears the link to the line node.
    const int32_t line = breakPoint->GetLine();
    Unlink(*breakPoint);
    Link(*breakPoint, FileRecord(newName), line);
  }
  // The twins are not touched: during a session these breakpoints are still looked up under the
  // path they had when they joined the copy.
  NotifyChange();
  return true;
}

const TBreakPointChain* TBreakPointList::FindCandidates(const std::string& file, int32_t line) const {
  // The result points into the session copy and holds only until that copy changes, hence the lock
  // around the whole decision.
  return sessionCopy_.Find(file, line);
}

bool TBreakPointList::PrepareConditions(const TBreakPointChain* candidates) {
  if (!candidates) return false;
  std::vector<int32_t> indexes;
  for (TBreakPoint* breakPoint : *candidates) {
    // A disabled breakpoint is neither reset nor counted, so its hits stay as they are while it is
    // off.
    if (!breakPoint->Enabled()) continue;
    // Comes before the new hit is counted, so that a count which has already stopped the run
    // starts over with this hit.
    breakPoint->ResetIfPassed();
    if (breakPoint->condition_)
      indexes.push_back(breakPoint->condition_->Index());
    else
      breakPoint->IncHit();
  }
  // No condition has to be evaluated, so nothing is sent and the caller can go on to AnyHit at
  // once.
  if (indexes.empty()) return false;
  TDebugCommand command(kCommandGetBreaks);
  // The count goes first, then the indexes: conditions 0 and 3 are sent as 2, 0, 3.
  command.Integer(static_cast<int32_t>(indexes.size()));
  for (const int32_t index : indexes) command.Integer(index);
  Send(command);
  return true;
}

void TBreakPointList::CountConditionHit(int32_t index) {
  // The indexes still mean the same conditions as in the request, because the lock is held in
  // between; one outside the list is ignored.
  if (index < 0 || index >= conditions_.Count()) return;
  conditions_.Items(index).BreakPoint().IncHit();
}

bool TBreakPointList::AnyHit(const TBreakPointChain* candidates) const {
  if (!candidates) return false;
  return std::any_of(candidates->begin(), candidates->end(), [](TBreakPoint* item) { return item->IsHit(); });
}

void TBreakPointList::RefreshPassTexts() {
  bool changed = false;
  {
    std::lock_guard guard(ListLock());
    // The call stands on the left of the "or" on purpose: the other way round, the first changed
    // text would keep the later ones from being updated.
    for (const auto& breakPoint : breakPoints_) changed = breakPoint->UpdatePassText() || changed;
  }
  if (changed) NotifyChange();
}

void TBreakPointList::SendAll() {
  std::lock_guard guard(ListLock());
  // Each session counts its hits from 0.
  for (const auto& breakPoint : breakPoints_) breakPoint->hitCount_ = 0;
  std::string frames;
  int64_t lost = 0;
  // Sent in index order, because the module numbers conditions as they are added. Joined into one
  // string, they go out as one block with no other command between them.
  for (int32_t i = 0; i < conditions_.Count(); ++i)
    frames += TDebugCommand(kCommandAddBreak).Text(ConditionBytes(conditions_.Items(i).Text(), lost)).Bytes();
  SendFrames(frames);
}

std::string TBreakPointList::ConditionBytes(std::string_view text, int64_t& lost) const {
  // A condition read from a file in another code is not UTF-8: it goes as it was written.
  if (!IsValidUtf8(text)) return std::string(text);
  try {
    return EncodeText(Utf8ToUtf16(text), WatchTextCode(conditionCode_), lost);
  } catch (const ETextCoverterError&) {
    return std::string(text);
  }
}

int64_t TBreakPointList::UnencodableConditionCharacters() const {
  int64_t lost = 0;
  // Only the count is wanted here, so the bytes are dropped. It adds up over the conditions
  // because lost is not set back between calls; conditions that are not UTF-8 add nothing.
  for (int32_t i = 0; i < conditions_.Count(); ++i) ConditionBytes(conditions_.Items(i).Text(), lost);
  return lost;
}

void TBreakPointList::SetActive(bool value) {
  {
    std::lock_guard guard(ListLock());
    // The copy is built anew at each start and emptied at each end, and the flags are cleared with
    // it so that no breakpoint claims a twin that is gone.
    sessionCopy_.Clear();
    for (const auto& breakPoint : breakPoints_) breakPoint->hasTwin_ = false;
    if (value) {
      for (const auto& file : files_)
        for (const auto& node : file->lines)
          // Oldest first, so that each chain of the copy keeps the newest first.
          for (auto it = node->chain.rbegin(); it != node->chain.rend(); ++it) AddTwin(**it, file->name, node->line);
    } else {
      for (const auto& breakPoint : breakPoints_) {
        breakPoint->hitCount_ = 0;
        // Marked stale so that UpdatePassText builds the text again from the count just set to 0.
        breakPoint->passTextStale_ = true;
        breakPoint->UpdatePassText();
      }
    }
    // Set under the same lock as the copy: a breakpoint added from another thread is either
    // already in the loop above or sees the new state and adds its own twin.
    TDbgObject::SetActive(value);
  }
  if (!value) NotifyChange();
}

}  // namespace qm
