// Looks whole words up in a compact table built once: words grouped by length, each group packed
// and sorted, which fixes every word's overall index, and a hash index over them, so a lookup
// hashes the word and compares it with about one word of its own length.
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

  // A word of the index: where it lies in its group, its overall index and its value.
  struct TSlot {
    int32_t Index = -1;  // -1: an empty slot
    int32_t Length = 0;
    int32_t Group = 0;
    int32_t Offset = 0;  // units into the group's Packed
    uint32_t Value = 0;
  };

  // The answer of two binary searches, by length and then among the words of that length.
  int32_t SearchGroups(const char16_t* word, int32_t length, uint32_t& value) const;
  // Fills the hash index from the groups.
  void BuildIndex();
  static uint32_t Hash(const char16_t* word, int32_t length);

  struct TGroup {
    int32_t WordLength = 0;
    int32_t Count = 0;
    int32_t FirstIndex = 0;
    std::u16string Packed;  // Count words of WordLength units, back to back, in order
    std::vector<uint32_t> Values;
  };
  std::vector<TGroup> groups_;  // by WordLength, ascending
  std::vector<TSlot> slots_;    // a power of two of them, at most half used; empty when no words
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
