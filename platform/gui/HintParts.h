// The two parts of a hint "short|long": the short one is the tool tip, the long one the status
// text. A hint without "|" is both.
#pragma once

#include <string_view>

namespace qm {

inline std::string_view GetShortHint(std::string_view hint) { return hint.substr(0, hint.find('|')); }

inline std::string_view GetLongHint(std::string_view hint) {
  const size_t bar = hint.find('|');
  return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

}  // namespace qm
