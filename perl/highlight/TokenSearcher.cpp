// Word lookup by length group and binary search.
#include "perl/highlight/TokenSearcher.h"

#include <algorithm>

namespace qm {

int32_t TTokenSearcher::Find(const char16_t* word, int32_t length, uint32_t& value) const {
  // The empty check also protects the mask: with no slots, size() - 1 would wrap to the largest
  // size_t and the loop would read outside the vector.
  if (word == nullptr || length <= 0 || length > longest_ || slots_.empty()) return -1;
  const size_t mask = slots_.size() - 1;
  // Linear probing, wrapping at the end of the table. It needs no step limit because BuildIndex
  // leaves at least half of the slots empty, so a missing word reaches an empty one.
  for (size_t at = Hash(word, length) & mask;; at = (at + 1) & mask) {
    const TSlot& slot = slots_[at];
    if (slot.Index < 0) return -1;
    // Equal lengths must be established first: the comparison below reads length units from the
    // stored word.
    if (slot.Length != length) continue;
    const char16_t* stored = groups_[static_cast<size_t>(slot.Group)].Packed.data() + slot.Offset;
    if (std::equal(word, word + length, stored)) {
      value = slot.Value;
      return slot.Index;
    }
  }
}

uint32_t TTokenSearcher::Hash(const char16_t* word, int32_t length) {
  uint32_t hash = 2166136261u;  // FNV-1a over the units
  for (int32_t i = 0; i < length; ++i) hash = (hash ^ word[i]) * 16777619u;
  // The mask keeps just the low bits, so the high bits are folded into them. BuildIndex and Find
  // must use the same hash, or stored words would not be found.
  return hash ^ (hash >> 15);
}

void TTokenSearcher::BuildIndex() {
  slots_.clear();
  if (total_ == 0) return;
  // At least twice as many slots as words, and a power of two for the mask: 8 words get 16 slots,
  // 9 words get 32.
  size_t size = 16;
  while (size < static_cast<size_t>(total_) * 2) size *= 2;
  slots_.assign(size, TSlot{});
  for (size_t g = 0; g < groups_.size(); ++g) {
    const TGroup& group = groups_[g];
    for (int32_t i = 0; i < group.Count; ++i) {
      const int32_t offset = i * group.WordLength;
      const char16_t* word = group.Packed.data() + offset;
      // A word added twice keeps the index the binary searches find.
      uint32_t value = 0;
      // Equal words all resolve to the one copy the binary search hits. With three copies at 0, 1
      // and 2 of a group, each gets the index and value of copy 1, and they share one slot.
      const int32_t index = SearchGroups(word, group.WordLength, value);
      size_t at = Hash(word, group.WordLength) & (size - 1);
      while (slots_[at].Index >= 0 && slots_[at].Index != index) at = (at + 1) & (size - 1);
      slots_[at] = TSlot{index, group.WordLength, static_cast<int32_t>(g), offset, value};
    }
  }
}

int32_t TTokenSearcher::SearchGroups(const char16_t* word, int32_t length, uint32_t& value) const {
  if (word == nullptr || length <= 0 || length > longest_) return -1;
  const auto group = std::lower_bound(groups_.begin(), groups_.end(), length,
                                      [](const TGroup& g, int32_t wanted) { return g.WordLength < wanted; });
  if (group == groups_.end() || group->WordLength != length) return -1;
  const std::u16string_view key(word, static_cast<size_t>(length));
  int32_t low = 0;
  int32_t high = group->Count - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const std::u16string_view candidate(group->Packed.data() + static_cast<size_t>(middle) * static_cast<size_t>(length),
                                        static_cast<size_t>(length));
    const int order = candidate.compare(key);
    if (order == 0) {
      value = group->Values[static_cast<size_t>(middle)];
      // With "if", "my" and "sub", the length 2 group starts at index 0 and the length 3 group at
      // 2, so "sub" gives 2 + 0 = 2.
      return group->FirstIndex + middle;
    }
    if (order < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return -1;
}

void TTokenSearcher::Clear() {
  groups_.clear();
  slots_.clear();
  longest_ = 0;
  total_ = 0;
}

void TTokenSearchBuilder::Add(const char16_t* word, int32_t length, uint32_t value) {
  if (word == nullptr || length <= 0) return;
  entries_.push_back(TEntry{std::u16string(word, static_cast<size_t>(length)), value});
}

void TTokenSearchBuilder::Build(TTokenSearcher& searcher) const {
  searcher.Clear();
  std::vector<const TEntry*> sorted;
  for (const TEntry& entry : entries_) sorted.push_back(&entry);
  // Ordinal order within a length: the order Find's binary search relies on.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TEntry* a, const TEntry* b) {
    // Length decides first, so words of one length lie together and the loop below can open a
    // group whenever the length changes.
    if (a->Word.size() != b->Word.size()) return a->Word.size() < b->Word.size();
    return a->Word < b->Word;
  });
  for (const TEntry* entry : sorted) {
    const auto length = static_cast<int32_t>(entry->Word.size());
    if (searcher.groups_.empty() || searcher.groups_.back().WordLength != length) {
      TTokenSearcher::TGroup group;
      group.WordLength = length;
      // total_ still counts just the words of the shorter groups here, which makes it the overall
      // index of this group's first word.
      group.FirstIndex = searcher.total_;
      searcher.groups_.push_back(std::move(group));
    }
    TTokenSearcher::TGroup& group = searcher.groups_.back();
    group.Packed += entry->Word;
    group.Values.push_back(entry->Value);
    ++group.Count;
    ++searcher.total_;
    searcher.longest_ = std::max(searcher.longest_, length);
  }
  // Must come last: it searches the finished groups and sizes the table from total_.
  searcher.BuildIndex();
}

}  // namespace qm
