// Looks whole words up in a compact table built once: words grouped by length, each group packed
// and sorted, so a lookup is two binary searches and never compares words of another length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TTokenSearcher {
public:
  // The word's index in the overall order (by length, then by code units) and its value, or -1.
  int32_t Find(const char16_t* word, int32_t length, uint32_t& value) const;
  int32_t Find(std::u16string_view word, uint32_t& value) const {
    return Find(word.data(), static_cast<int32_t>(word.size()), value);
  }
  void Clear();

  int32_t LongestLength() const { return longest_; }
  int32_t WordCount() const { return total_; }

private:
  friend class TTokenSearchBuilder;

  struct TGroup {
    int32_t WordLength = 0;
    int32_t Count = 0;
    int32_t FirstIndex = 0;
    std::u16string Packed;  // Count words of WordLength units, back to back, in order
    std::vector<uint32_t> Values;
  };
  std::vector<TGroup> groups_;  // by WordLength, ascending
  int32_t longest_ = 0;
  int32_t total_ = 0;
};

class TTokenSearchBuilder {
public:
  void Add(const char16_t* word, int32_t length, uint32_t value);
  void Add(std::u16string_view word, uint32_t value) { Add(word.data(), static_cast<int32_t>(word.size()), value); }
  // Fills the searcher with the words added so far, replacing what it held.
  void Build(TTokenSearcher& searcher) const;

private:
  struct TEntry {
    std::u16string Word;
    uint32_t Value;
  };
  std::vector<TEntry> entries_;
};

}  // namespace qm
