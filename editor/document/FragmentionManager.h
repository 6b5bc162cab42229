// Free regions of a file: hands out regions of any size (best fit, else at the end) and merges
// returned neighbours. Offsets and sizes are 64-bit byte counts.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/rtl/Exception.h"

namespace qm {

// The error of the line store's allocators and of the line store itself.
QM_DECLARE_EXCEPTION(EFragmentionManagerError, Exception);

inline constexpr const char* kGetNewOffsetError = "TFragmentionManager.GetNewOffset";
inline constexpr const char* kFreeBlockError = "TFragmentionManager.FreeBlock Offset=%lld Size=%lld FLastOffset=%lld";

class TFragmentionManager {
public:
  struct TEntry {
    int64_t Offset;
    int64_t Size;
    friend bool operator==(const TEntry&, const TEntry&) = default;
  };

  // A region of size bytes: a free one of exactly that size, else the smallest larger one (its
  // rest stays free), else new space at LastOffset. Raises when size is negative or the end of
  // the space would pass the largest file offset.
  int64_t GetNewOffset(int64_t size);
  // Returns a region. A region whose offset already begins a free entry counts as free once.
  // Raises, changing nothing, for a region outside 0 .. LastOffset or one overlapping a free entry
  // elsewhere (a region returned twice).
  void FreeBlock(int64_t offset, int64_t size);
  // Forgets every region; LastOffset 0.
  void Clear();

  int64_t LastOffset() const { return lastOffset_; }
  int32_t Count() const { return static_cast<int32_t>(byOffset_.size()); }
  // The free entries in offset order.
  std::vector<TEntry> Entries() const;
  // Bytes below LastOffset that are free.
  int64_t FreeBytes() const { return freeBytes_; }

  // Raises EFragmentionManagerError naming the first broken rule.
  void CheckInvariants() const;

private:
  void Insert(int64_t offset, int64_t size);
  void Erase(std::map<int64_t, int64_t>::iterator at);

  // Both orders are kept at once, so neither an allocation nor a return ever re-sorts.
  std::map<int64_t, int64_t> byOffset_;          // offset -> size
  std::set<std::pair<int64_t, int64_t>> bySize_;  // (size, offset)
  int64_t lastOffset_ = 0;
  int64_t freeBytes_ = 0;
};

}  // namespace qm
