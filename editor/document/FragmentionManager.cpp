// Free regions of a file, best fit first.
#include "editor/document/FragmentionManager.h"

#include <limits>
#include <string>

namespace qm {

int64_t TFragmentionManager::GetNewOffset(int64_t size) {
  if (size < 0) throw EFragmentionManagerError(kGetNewOffsetError);
  // Reserves nothing, so the next call may return the same offset.
  if (size == 0) return lastOffset_;
  // The smallest entry of at least size bytes: an exact fit, else the best fit.
  auto fit = bySize_.lower_bound({size, std::numeric_limits<int64_t>::min()});
  if (fit != bySize_.end()) {
    // Copied out, because Erase destroys the entry that fit points to.
    const auto [fitSize, fitOffset] = *fit;
    Erase(byOffset_.find(fitOffset));
    // A request for 20 from 30 free bytes at 100 returns 100 and leaves 10 at 120. The rest needs
    // no merging, as free entries never touch each other.
    if (fitSize > size) Insert(fitOffset + size, fitSize - size);
    return fitOffset;
  }
  // Compared by subtraction, since adding size first could overflow.
  if (lastOffset_ > std::numeric_limits<int64_t>::max() - size) throw EFragmentionManagerError(kGetNewOffsetError);
  const int64_t offset = lastOffset_;
  lastOffset_ += size;
  return offset;
}

void TFragmentionManager::FreeBlock(int64_t offset, int64_t size) {
  auto fail = [&] {
    throw EFragmentionManagerError::Fmt(kFreeBlockError, static_cast<long long>(offset), static_cast<long long>(size),
                                        static_cast<long long>(lastOffset_));
  };
  // size is tested against lastOffset_ first, so the subtraction cannot go negative and offset +
  // size below cannot overflow.
  if (offset < 0 || size < 0 || size > lastOffset_ || offset > lastOffset_ - size) fail();
  if (size == 0) return;
  auto next = byOffset_.lower_bound(offset);
  if (next != byOffset_.end() && next->first == offset) return;
  // Free entries never overlap, so only the nearest one on each side can collide with the region
  // or touch it.
  auto previous = next == byOffset_.begin() ? byOffset_.end() : std::prev(next);
  const bool overlapsPrevious = previous != byOffset_.end() && previous->first + previous->second > offset;
  const bool overlapsNext = next != byOffset_.end() && next->first < offset + size;
  if (overlapsPrevious || overlapsNext) fail();

  int64_t start = offset;
  int64_t end = offset + size;
  // With 0..10 and 20..25 free, returning 10..20 takes out both neighbours and inserts 0..25.
  // Erasing previous leaves next valid, as a map erase invalidates only the erased iterator.
  // lastOffset_ stays put even when the merged entry reaches it.
  if (previous != byOffset_.end() && previous->first + previous->second == offset) {
    start = previous->first;
    Erase(previous);
  }
  if (next != byOffset_.end() && next->first == end) {
    end += next->second;
    Erase(next);
  }
  Insert(start, end - start);
}

void TFragmentionManager::Clear() {
  byOffset_.clear();
  bySize_.clear();
  lastOffset_ = 0;
  freeBytes_ = 0;
}

std::vector<TFragmentionManager::TEntry> TFragmentionManager::Entries() const {
  std::vector<TEntry> entries;
  entries.reserve(byOffset_.size());
  for (const auto& [offset, size] : byOffset_) entries.push_back({offset, size});
  return entries;
}

void TFragmentionManager::Insert(int64_t offset, int64_t size) {
  byOffset_.emplace(offset, size);
  bySize_.emplace(size, offset);
  freeBytes_ += size;
}

// The size order goes first, because its key is read through at, which the last erase invalidates.
void TFragmentionManager::Erase(std::map<int64_t, int64_t>::iterator at) {
  bySize_.erase({at->second, at->first});
  freeBytes_ -= at->second;
  byOffset_.erase(at);
}

void TFragmentionManager::CheckInvariants() const {
  auto fail = [](const char* rule) { throw EFragmentionManagerError(std::string("TFragmentionManager: ") + rule); };
  if (byOffset_.size() != bySize_.size()) fail("The two orders hold different numbers of entries.");
  // Starts at -1 so that an entry at offset 0 passes the test below; after that, an offset equal
  // to end means two neighbours were left unmerged.
  int64_t end = -1;
  int64_t total = 0;
  for (const auto& [offset, size] : byOffset_) {
    if (size <= 0) fail("An entry is empty.");
    if (offset < 0 || offset + size > lastOffset_) fail("An entry lies beyond LastOffset.");
    if (offset <= end) fail("Two entries overlap or touch without being merged.");
    // Together with the equal counts checked above, finding each entry here proves that both
    // orders hold the same set.
    if (!bySize_.contains({size, offset})) fail("An entry is missing from the size order.");
    end = offset + size;
    total += size;
  }
  if (total != freeBytes_) fail("The free byte count disagrees with the entries.");
}

}  // namespace qm
