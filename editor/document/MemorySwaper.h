// Pieces of one fixed memory arena for texts that can be reread from a file. When the arena is
// full, the holders of the oldest half of the pieces are asked to let go of them (swap out), and
// that half is reclaimed at once. One request larger than the arena is served from a separate
// block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/Method.h"

namespace qm {

class TMemorySwaper {
public:
  // Called with a piece being reclaimed. Every piece begins with a pointer-sized word that its
  // holder fills with a back-pointer (0 once it let go); the swapper itself never reads it.
  // A callback may raise: the pieces already let go are reclaimed and the error passes on.
  using TSwapOutEvent = TMethod<void(void* block)>;
  // Called, when set, with the pieces about to be reclaimed together (oldest first), before each
  // of them goes to the swap-out callback: a holder may let go of many at once, as one write of
  // many texts. When it raises, nothing is reclaimed and the error passes on.
  using TBatchEvent = TMethod<void(void* const* pieces, size_t count)>;

  // Pieces start at multiples of this, so the leading pointer word is aligned.
  static constexpr int64_t kGranule = 8;
  static_assert(alignof(void*) <= kGranule);

  // arenaSize is rounded down to the granule; an arena smaller than one granule or fewer than
  // two entries raise EFragmentionManagerError.
  TMemorySwaper(int64_t arenaSize, int32_t maxEntries, TSwapOutEvent callback);
  ~TMemorySwaper();
  // Deleted so the arena and the pieces handed out keep one owner.
  TMemorySwaper(const TMemorySwaper&) = delete;
  TMemorySwaper& operator=(const TMemorySwaper&) = delete;

  // A piece of at least size bytes (size >= 1). Nothing is ever freed one piece at a time: a
  // holder that is done clears the back-pointer and leaves the piece to the next eviction.
  void* Alloc(int64_t size);
  void SetBeforeSwapOut(TBatchEvent event) { beforeSwapOut_ = event; }
  // Everything free again, nothing called back; the large block is freed.
  void Reset();

  int64_t ArenaSize() const { return arenaSize_; }
  int32_t MaxEntries() const { return maxEntries_; }
  int32_t UsedCount() const { return static_cast<int32_t>(used_.size()); }
  int32_t FreeCount() const { return static_cast<int32_t>(free_.size()); }
  int64_t LargestFree() const { return free_.empty() ? 0 : free_.back().Size; }
  bool BigInUse() const { return bigInUse_; }
  int64_t BigSize() const { return bigSize_; }
  // Whether p lies in the arena or the large block.
  bool Owns(const void* p) const;

  // Raises EFragmentionManagerError naming the first broken rule.
  void CheckInvariants() const;

private:
  struct TEntry {
    std::byte* Pointer;
    int64_t Size;
  };

  void* AllocBig(int64_t size);
  void ReleaseBig();
  void Evict();
  void Compact();
  void InsertFree(TEntry entry);
  bool TableFull() const { return static_cast<int32_t>(free_.size() + used_.size()) >= maxEntries_; }

  int64_t arenaSize_;
  int32_t maxEntries_;
  TSwapOutEvent callback_;
  TBatchEvent beforeSwapOut_;
  std::vector<void*> batch_;  // the pieces handed to beforeSwapOut_
  std::unique_ptr<std::byte[]> arena_;
  std::vector<TEntry> free_;  // ascending Size
  std::vector<TEntry> used_;  // oldest first
  // Compact's scratch for an arena of at most this many granules per table entry: the size of
  // the piece starting at each granule, negated for a used one; 0 between calls.
  static constexpr size_t kGranulesPerEntry = 16;
  std::vector<int64_t> pieceAt_;
  bool bigInUse_ = false;
  int64_t bigSize_ = 0;
  std::unique_ptr<std::byte[]> bigBlock_;
};

}  // namespace qm
