// A map from the characters below 256 to 32-bit values.
#include "perl/highlight/MatchTable.h"

namespace qm {

void TMatchTable::Assign(std::u16string_view text, uint32_t firstValue) {
  uint32_t value = firstValue;
  for (char16_t ch : text) {
    if (ch >= values_.size()) continue;
    values_[ch] = value++;
  }
}

}  // namespace qm
