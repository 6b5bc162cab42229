// Free fixed-size slots of the line store's block file; the lowest free slot is reused first.
#pragma once

#include <cstdint>
#include <set>

namespace qm {

class TDLFragmentionManager {
public:
  // 256 line records of 20 bytes.
  static constexpr int64_t kDefaultSlotSize = 5120;

  // A slot size below 1 raises EFragmentionManagerError.
  explicit TDLFragmentionManager(int64_t slotSize = kDefaultSlotSize);

  // The lowest free slot, else a new one at LastOffset.
  int64_t GetSlot();
  // A slot listed already is not added twice. Raises, changing nothing, for an offset that is
  // not the start of a slot handed out.
  void FreeSlot(int64_t offset);
  void Clear();

  int64_t SlotSize() const { return slotSize_; }
  int64_t LastOffset() const { return lastOffset_; }
  int32_t Count() const { return static_cast<int32_t>(free_.size()); }
  bool IsFree(int64_t offset) const { return free_.contains(offset); }

  void CheckInvariants() const;

private:
  int64_t slotSize_;
  std::set<int64_t> free_;
  int64_t lastOffset_ = 0;
};

}  // namespace qm
