// A growable UTF-16 buffer for the text a parser collects (a terminator, a line), growing in steps
// of 512 characters and shrinking back to that after an unusually long piece.
#pragma once

#include <string>
#include <string_view>

namespace qm {

class TPPBuffer {
public:
  static constexpr size_t kStep = 512;

  TPPBuffer() { text_.reserve(kStep); }
  void Append(char16_t ch) {
    if (text_.size() == text_.capacity()) text_.reserve(text_.capacity() + kStep);
    text_.push_back(ch);
  }
  void Clear() { text_.clear(); }
  // Empties the buffer and gives back what a long piece made it take.
  void Shrink() {
    text_.clear();
    if (text_.capacity() <= kStep) return;
    std::u16string smaller;
    smaller.reserve(kStep);
    text_.swap(smaller);
  }
  std::u16string_view View() const { return text_; }
  size_t Length() const { return text_.size(); }

private:
  std::u16string text_;
};

}  // namespace qm
