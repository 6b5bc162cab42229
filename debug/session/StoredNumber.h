// Whole decimal numbers in the texts of stored entries.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm {

// The number when text is an optional "-" and decimal digits fitting 32 bits, nothing else.
inline std::optional<int32_t> StoredInteger(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace qm
