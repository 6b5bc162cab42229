// A map from the characters below 256 to 32-bit values, for classifying single characters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qm {

class TMatchTable {
public:
  void Fill(uint32_t value) { values_.fill(value); }
  // Gives the characters of text the values firstValue, firstValue + 1, ... in turn; characters of
  // 256 and above are passed over without taking a value.
  void Assign(std::u16string_view text, uint32_t firstValue);
  // 0 for characters of 256 and above.
  uint32_t Lookup(char16_t ch) const { return ch < values_.size() ? values_[ch] : 0; }

private:
  std::array<uint32_t, 256> values_{};
};

}  // namespace qm
