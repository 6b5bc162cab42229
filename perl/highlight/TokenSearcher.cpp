// Word lookup by length group and binary search.
#include "perl/highlight/TokenSearcher.h"

#include <algorithm>

namespace qm {

int32_t TTokenSearcher::Find(const char16_t* word, int32_t length, uint32_t& value) const {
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
    if (a->Word.size() != b->Word.size()) return a->Word.size() < b->Word.size();
    return a->Word < b->Word;
  });
  for (const TEntry* entry : sorted) {
    const auto length = static_cast<int32_t>(entry->Word.size());
    if (searcher.groups_.empty() || searcher.groups_.back().WordLength != length) {
      TTokenSearcher::TGroup group;
      group.WordLength = length;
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
}

}  // namespace qm
