// Comparing names that the class library compares without regard to case: component names and
// file extensions. Only ASCII letters fold; other bytes compare as they are.
#pragma once

#include <algorithm>
#include <string_view>

namespace qm {

inline bool SameTextAscii(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace qm
