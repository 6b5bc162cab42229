// The tokens met on a walk, each with its own copy of its text: the lines it came from may be
// paged out or edited before the record is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct TRecordedToken {
  uint32_t Word = 0;
  std::u16string Text;
};

class TTokenRecorder {
public:
  virtual ~TTokenRecorder() = default;

  void Add(uint32_t word, std::u16string text) { tokens_.push_back({word, std::move(text)}); }
  int32_t Count() const { return static_cast<int32_t>(tokens_.size()); }
  // An index outside 0 .. Count() - 1 raises EListError.
  const TRecordedToken& Item(int32_t index) const { return tokens_[static_cast<size_t>(CheckedIndex(index))]; }
  void Delete(int32_t index) { tokens_.erase(tokens_.begin() + CheckedIndex(index)); }
  void Clear() { tokens_.clear(); }
  // The recorded texts joined.
  std::u16string Text() const;

private:
  std::ptrdiff_t CheckedIndex(int32_t index) const;

  std::vector<TRecordedToken> tokens_;
};

}  // namespace qm
