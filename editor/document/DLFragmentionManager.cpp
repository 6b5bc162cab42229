// Free fixed-size slots of the block file.
#include "editor/document/DLFragmentionManager.h"

#include <limits>
#include <string>

#include "editor/document/FragmentionManager.h"

namespace qm {

// Hands out offsets of equal-sized slots, taking freed ones before extending the end. With a slot
// size of 64 the first calls give 0, 64 and 128; after 64 is freed, the next call gives 64 again.
// Freeing never lowers lastOffset_; only Clear does.
TDLFragmentionManager::TDLFragmentionManager(int64_t slotSize) : slotSize_(slotSize) {
  if (slotSize < 1) throw EFragmentionManagerError::Fmt("TDLFragmentionManager SlotSize=%lld", static_cast<long long>(slotSize));
}

int64_t TDLFragmentionManager::GetSlot() {
  if (!free_.empty()) {
    // The set is ordered, so the lowest free offset goes first and use stays near the file's
    // start.
    const int64_t offset = *free_.begin();
    free_.erase(free_.begin());
    return offset;
  }
  // Tested by subtraction, before the addition could overflow; a failure leaves the state
  // unchanged.
  if (lastOffset_ > std::numeric_limits<int64_t>::max() - slotSize_)
    throw EFragmentionManagerError("TDLFragmentionManager.GetSlot");
  const int64_t offset = lastOffset_;
  lastOffset_ += slotSize_;
  return offset;
}

void TDLFragmentionManager::FreeSlot(int64_t offset) {
  // Only an offset on a slot boundary below the end can have come from GetSlot.
  if (offset < 0 || offset >= lastOffset_ || offset % slotSize_ != 0)
    throw EFragmentionManagerError::Fmt("TDLFragmentionManager.FreeSlot Offset=%lld FLastOffset=%lld",
                                        static_cast<long long>(offset), static_cast<long long>(lastOffset_));
  free_.insert(offset);
}

void TDLFragmentionManager::Clear() {
  free_.clear();
  // Offsets start again at 0, so slots handed out earlier must no longer be used.
  lastOffset_ = 0;
}

void TDLFragmentionManager::CheckInvariants() const {
  auto fail = [](const char* rule) { throw EFragmentionManagerError(std::string("TDLFragmentionManager: ") + rule); };
  if (lastOffset_ % slotSize_ != 0) fail("LastOffset is not a whole number of slots.");
  if (static_cast<int64_t>(free_.size()) > lastOffset_ / slotSize_) fail("More slots are free than were handed out.");
  if (!free_.empty() && (*free_.begin() < 0 || *free_.rbegin() >= lastOffset_)) fail("A free slot lies beyond LastOffset.");
}

}  // namespace qm
