// A command of the shortcut catalogue. Its manager indexes every shortcut by the command that
// holds it; each change here keeps that index right.
#include "ui/SCCommand.h"

#include <algorithm>

#include "foundation/ArrayList.h"
#include "ui/ShortCutManager.h"
#include "ui/ShortCutMgrError.h"
#include "ui/ShortCutText.h"

namespace qm {

// The common guard of the indexed methods: it raises EListError before anything is changed.
void TSCCommand::CheckIndex(int32_t index) const {
  if (index < 0 || index >= ShortCutCount()) throw EListError::Fmt(kListIndexError, index);
}

TShortCut TSCCommand::ShortCut(int32_t index) const {
  CheckIndex(index);
  return shortCuts_[static_cast<size_t>(index)];
}

// Gives -1 when this command does not hold the shortcut.
int32_t TSCCommand::IndexOf(TShortCut shortCut) const {
  const auto found = std::find(shortCuts_.begin(), shortCuts_.end(), shortCut);
  return found == shortCuts_.end() ? -1 : static_cast<int32_t>(found - shortCuts_.begin());
}

void TSCCommand::AddShortCut(TShortCut shortCut) {
  if (!manager_) throw EShortCutMgrError(kInternalErrorOwnerEmpty);
  // The index spans the manager's commands, so a shortcut held by another command is refused just
  // like one held here. The check comes before both changes, so a refusal leaves the command as it
  // was.
  if (manager_->holders_.contains(shortCut)) throw EShortCutMgrError::Fmt(kDuplicateShortCut, ShortCutToText(shortCut));
  shortCuts_.push_back(shortCut);
  manager_->holders_.emplace(shortCut, this);
}

void TSCCommand::Delete(int32_t index) {
  CheckIndex(index);
  const auto at = shortCuts_.begin() + index;
  // Must come before the vector's erase, which invalidates the iterator.
  if (manager_) manager_->holders_.erase(*at);
  shortCuts_.erase(at);
}

// newIndex is the final position, counted after the removal: with A, B, C, Move(0, 2) gives B, C,
// A. The manager's index needs no change, as it records the holder and not the position.
void TSCCommand::Move(int32_t curIndex, int32_t newIndex) {
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  const TShortCut moved = shortCuts_[static_cast<size_t>(curIndex)];
  shortCuts_.erase(shortCuts_.begin() + curIndex);
  shortCuts_.insert(shortCuts_.begin() + newIndex, moved);
}

void TSCCommand::Clear() {
  // The index entries go first, while the list still tells which ones to remove.
  if (manager_)
    for (const TShortCut shortCut : shortCuts_) manager_->holders_.erase(shortCut);
  shortCuts_.clear();
}

}  // namespace qm
