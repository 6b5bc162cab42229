/*
 * Holds waiting CGI requests as owned copies and batches their change notices. Add, Delete and a
 * Clear that removes something go through Changed, which opens and closes an update of its own:
 * outside a batch the listener hears at once, inside one the outermost EndUpdate tells it.
 */
#include "debug/cgi/CGICueManager.h"

namespace qm {

TCGICueManager::~TCGICueManager() {
  // The listener may be gone already; it must not hear of the queue's end.
  OnChange = nullptr;
  Clear();
}

TCGICue* TCGICueManager::Items(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return cues_[static_cast<size_t>(index)].get();
}

void TCGICueManager::Add(const TCGICue& cue) {
  cues_.push_back(std::make_unique<TCGICue>(cue));
  Changed();
}

void TCGICueManager::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  cues_.erase(cues_.begin() + index);
  Changed();
}

void TCGICueManager::Clear() {
  if (cues_.empty()) return;
  cues_.clear();
  Changed();
}

void TCGICueManager::DeleteByWindow(const TCGIRequestWindow* window) {
  BeginUpdate();
  // Goes backwards because Delete shifts later requests down; a forward loop would skip the one
  // after each removal.
  for (int32_t index = Count() - 1; index >= 0; --index) {
    if (cues_[static_cast<size_t>(index)]->Window == window) Delete(index);
  }
  EndUpdate();
}

void TCGICueManager::BeginUpdate() {
  if (updateCount_ == 0) changed_ = false;
  ++updateCount_;
}

void TCGICueManager::EndUpdate() {
  if (updateCount_ == 0) return;
  --updateCount_;
  if (updateCount_ == 0 && changed_ && OnChange) {
    // Cleared before the call, so a listener that changes the queue triggers a notice of its own.
    changed_ = false;
    OnChange(this);
  }
}

void TCGICueManager::Changed() {
  BeginUpdate();
  changed_ = true;
  EndUpdate();
}

}  // namespace qm
