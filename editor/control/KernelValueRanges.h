// The ranges of the kernel's integer settings within which its pixel arithmetic cannot overflow:
// margins and heights times rows per page, lengths times the widest character cell.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qm {

struct TValueRange {
  int32_t Min;
  int32_t Max;

  constexpr bool Contains(int32_t value) const { return value >= Min && value <= Max; }
  constexpr int32_t Clamp(int32_t value) const { return std::clamp(value, Min, Max); }
};

// Pixels above, below or left of the text.
inline constexpr TValueRange kMarginRange{0, 1024};
inline constexpr TValueRange kGaugeHeightRange{0, 1024};
// Characters: at most the longest row the kernel keeps.
inline constexpr TValueRange kCharacterCountRange{0, 65533};
inline constexpr TValueRange kMaxLengthRange{1, 65533};
inline constexpr TValueRange kMaxSizeRange{1, 65533};
inline constexpr TValueRange kTabLengthRange{1, 1024};
inline constexpr TValueRange kGaugeLengthRange{1, 1024};
// Smooth-scroll steps and rows per wheel notch.
inline constexpr TValueRange kScrollCountRange{0, 1024};
// Colours, switches and anything else that is stored as a bit pattern.
inline constexpr TValueRange kAnyValue{INT32_MIN, INT32_MAX};

}  // namespace qm
