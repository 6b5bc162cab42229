// Pieces of one memory arena, reclaimed half at a time through the holders' swap-out callback.
#include "editor/document/MemorySwaper.h"

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "editor/document/FragmentionManager.h"

namespace qm {

namespace {

// Hands out pieces of one fixed arena and, when space or table entries run out, makes the holders
// of the oldest pieces give them up through the callback. Alloc takes the smallest free piece that
// fits and calls Evict until one does; Evict returns pieces to free_ and Compact joins neighbours.
// free_ is kept in size order and used_ in order of allocation, and together they tile the arena.
// Requests larger than the arena get a single separate block. A pointer is good only until the
// callback names it or Reset runs.
int64_t RoundUp(int64_t size) { return (size + TMemorySwaper::kGranule - 1) / TMemorySwaper::kGranule * TMemorySwaper::kGranule; }

bool BySize(const auto& a, const auto& b) { return a.Size < b.Size; }

}  // namespace

// The arena is rounded down to whole granules. Two entries are the least that work, since a split
// leaves one used and one free piece. The tables are reserved at full size so they need not grow
// later.
TMemorySwaper::TMemorySwaper(int64_t arenaSize, int32_t maxEntries, TSwapOutEvent callback)
    : arenaSize_(arenaSize / kGranule * kGranule), maxEntries_(maxEntries), callback_(callback) {
  if (arenaSize_ < kGranule || maxEntries < 2)
    throw EFragmentionManagerError::Fmt("TMemorySwaper ArenaSize=%lld MaxEntries=%d", static_cast<long long>(arenaSize),
                                        maxEntries);
  arena_ = std::make_unique<std::byte[]>(static_cast<size_t>(arenaSize_));
  free_.reserve(static_cast<size_t>(maxEntries));
  used_.reserve(static_cast<size_t>(maxEntries));
  batch_.reserve(static_cast<size_t>(maxEntries));
  Reset();
}

TMemorySwaper::~TMemorySwaper() = default;

// Makes no callback, so holders must have dropped their pointers before this runs.
void TMemorySwaper::Reset() {
  used_.clear();
  free_.assign(1, TEntry{arena_.get(), arenaSize_});
  bigBlock_.reset();
  bigInUse_ = false;
  bigSize_ = 0;
}

bool TMemorySwaper::Owns(const void* p) const {
  auto in = [p](const std::byte* start, int64_t size) {
    // std::less orders unrelated pointers reliably, which the plain operators do not promise.
    return start && std::less_equal<const void*>()(start, p) && std::less<const void*>()(p, start + size);
  };
  return in(arena_.get(), arenaSize_) || (bigInUse_ && in(bigBlock_.get(), bigSize_));
}

void* TMemorySwaper::Alloc(int64_t size) {
  if (size < 1) throw EFragmentionManagerError::Fmt("TMemorySwaper.Alloc Size=%lld", static_cast<long long>(size));
  if (size > arenaSize_) return AllocBig(size);
  // The next ordinary request ends the large block's life, even when the arena has room.
  if (bigInUse_) ReleaseBig();
  size = RoundUp(size);
  // Each pass that evicts lets go of at least one used piece while there are any. At worst the
  // arena becomes one free piece, which fits because size is at most arenaSize_.
  for (;;) {
    while (size > LargestFree()) Evict();
    auto fit = std::lower_bound(free_.begin(), free_.end(), TEntry{nullptr, size}, BySize<TEntry, TEntry>);
    // A split needs a table entry for the rest; with none left, reclaim first.
    if (fit->Size != size && TableFull()) {
      Evict();
      continue;
    }
    // Copied first, because the erase invalidates fit.
    const TEntry taken = *fit;
    free_.erase(fit);
    used_.push_back({taken.Pointer, size});
    if (taken.Size > size) InsertFree({taken.Pointer + size, taken.Size - size});
    return taken.Pointer;
  }
}

void* TMemorySwaper::AllocBig(int64_t size) {
  if (bigInUse_) {
    callback_(bigBlock_.get());
    // The old block is reused with its full capacity: a request for 8 in a block of 10 leaves
    // bigSize_ at 10.
    if (size <= bigSize_) return bigBlock_.get();
    // Freed before the new allocation, so the two never exist together and a failure leaves a
    // consistent state without a large block.
    bigBlock_.reset();
    bigInUse_ = false;
    bigSize_ = 0;
  }
  try {
    bigBlock_ = std::make_unique<std::byte[]>(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw EFragmentionManagerError::Fmt("TMemorySwaper.Alloc Size=%lld", static_cast<long long>(size));
  }
  bigSize_ = size;
  bigInUse_ = true;
  return bigBlock_.get();
}

void TMemorySwaper::ReleaseBig() {
  // Called while the memory still exists, so the holder can save its contents. If it throws, the
  // block stays in use.
  callback_(bigBlock_.get());
  bigBlock_.reset();
  bigInUse_ = false;
  bigSize_ = 0;
}

// Reclaims the oldest half of the used pieces (the one piece when only one is used) and merges
// the free space. Also merges when nothing is used, which undoes any fragmentation.
void TMemorySwaper::Evict() {
  // used_ starts with the oldest piece. Of 7 pieces 3 go, of 1 that one, and of none nothing.
  const size_t n = used_.size() == 1 ? 1 : used_.size() / 2;
  if (beforeSwapOut_) {
    batch_.clear();
    for (size_t i = 0; i < n; ++i) batch_.push_back(used_[i].Pointer);
    beforeSwapOut_(batch_.data(), n);
  }
  // Counts the callbacks that returned. If the third throws, done is 2 and only the first two
  // pieces are reclaimed.
  size_t done = 0;
  try {
    for (; done < n; ++done) callback_(used_[done].Pointer);
  } catch (...) {
    // The pieces let go so far are reclaimed; the rest stay with their holders.
    for (size_t i = 0; i < done; ++i) free_.push_back(used_[i]);
    used_.erase(used_.begin(), used_.begin() + static_cast<std::ptrdiff_t>(done));
    Compact();
    throw;
  }
  for (size_t i = 0; i < n; ++i) free_.push_back(used_[i]);
  used_.erase(used_.begin(), used_.begin() + static_cast<std::ptrdiff_t>(n));
  Compact();
}

void TMemorySwaper::Compact() {
  const auto granules = static_cast<size_t>(arenaSize_ / kGranule);
  if (granules <= kGranulesPerEntry * static_cast<size_t>(maxEntries_)) {
    // A small arena is cheaper to walk than the free pieces are to sort: every piece is noted at
    // its first granule (a used one with its size negated), then the pieces, which tile the
    // arena, are read in order; reading a note clears it for the next time.
    if (pieceAt_.size() != granules) pieceAt_.assign(granules, 0);
    auto granuleOf = [this](const std::byte* pointer) { return static_cast<size_t>((pointer - arena_.get()) / kGranule); };
    for (const TEntry& entry : free_) pieceAt_[granuleOf(entry.Pointer)] = entry.Size;
    for (const TEntry& entry : used_) pieceAt_[granuleOf(entry.Pointer)] = -entry.Size;
    free_.clear();
    for (size_t granule = 0; granule < granules;) {
      // Notes hold bytes at a piece's first granule. For pieces of 2 free, 3 free, 4 used and 1
      // free granules, the walk joins the first two into 5, skips 4 and adds 1, so free_ becomes
      // 1, 5 after sorting.
      const int64_t size = std::exchange(pieceAt_[granule], 0);
      if (size <= 0) {
        granule += size < 0 ? static_cast<size_t>(-size / kGranule) : 1;
        continue;
      }
      TEntry merged{arena_.get() + granule * kGranule, size};
      granule += static_cast<size_t>(size / kGranule);
      while (granule < granules && pieceAt_[granule] > 0) {
        const int64_t next = std::exchange(pieceAt_[granule], 0);
        merged.Size += next;
        granule += static_cast<size_t>(next / kGranule);
      }
      free_.push_back(merged);
    }
    // Stable, so pieces of equal size stay in address order.
    std::stable_sort(free_.begin(), free_.end(), BySize<TEntry, TEntry>);
    return;
  }
  // Neighbours can be joined only in address order; the size order Alloc searches by is restored
  // at the end.
  std::sort(free_.begin(), free_.end(), [](const TEntry& a, const TEntry& b) { return a.Pointer < b.Pointer; });
  size_t kept = 0;
  for (size_t i = 0; i < free_.size(); ++i) {
    if (kept > 0 && free_[kept - 1].Pointer + free_[kept - 1].Size == free_[i].Pointer)
      free_[kept - 1].Size += free_[i].Size;
    else
      free_[kept++] = free_[i];
  }
  free_.resize(kept);
  std::stable_sort(free_.begin(), free_.end(), BySize<TEntry, TEntry>);
}

// Goes in behind pieces of equal size, while Alloc takes the first of them.
void TMemorySwaper::InsertFree(TEntry entry) {
  free_.insert(std::upper_bound(free_.begin(), free_.end(), entry, BySize<TEntry, TEntry>), entry);
}

void TMemorySwaper::CheckInvariants() const {
  auto fail = [](const char* rule) { throw EFragmentionManagerError(std::string("TMemorySwaper: ") + rule); };
  if (free_.size() + used_.size() > static_cast<size_t>(maxEntries_)) fail("More entries than the table holds.");
  int64_t total = 0;
  auto check = [&](const TEntry& entry) {
    const int64_t at = entry.Pointer - arena_.get();
    if (entry.Size <= 0 || entry.Size % kGranule != 0) fail("An entry's size is not a positive number of granules.");
    if (at < 0 || at % kGranule != 0 || at + entry.Size > arenaSize_) fail("An entry lies outside the arena.");
    total += entry.Size;
  };
  for (size_t i = 0; i < free_.size(); ++i) {
    check(free_[i]);
    if (i > 0 && free_[i - 1].Size > free_[i].Size) fail("The free table is not in size order.");
  }
  for (const TEntry& entry : used_) check(entry);
  // A lost piece makes the total too small, one listed twice too large.
  if (total != arenaSize_) fail("Free and used pieces do not add up to the arena.");
  // The large block must exist exactly while it is in use, and must exceed the arena, as smaller
  // requests never reach AllocBig.
  if (bigInUse_ != (bigBlock_ != nullptr) || (bigInUse_ && bigSize_ <= arenaSize_)) fail("The large block is inconsistent.");
}

}  // namespace qm
