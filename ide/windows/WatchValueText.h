// How a debugger value is shown in the watch window and the variable hints: its text in the
// chosen display format and the picture of its kind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "debug/WatchValue.h"

namespace qm {

// Display formats; any other number shows the value as it is.
inline constexpr int32_t kWatchFormatHex = 1;
inline constexpr int32_t kWatchFormatByteDump = 5;

// The watch images' pictures of the value kinds.
inline constexpr int32_t kWatchImageScalar = 0;
inline constexpr int32_t kWatchImageArray = 1;
inline constexpr int32_t kWatchImageHash = 2;
inline constexpr int32_t kWatchImageError = 10;  // undefined values too

struct TWatchValueText {
  int32_t ImageIndex = -1;
  std::u16string Display;
};

// kind: the value's result state; text: its raw bytes; wideText: the decoded scalar; items: the
// decoded items of an array, or a hash's keys and values alternately.
TWatchValueText FormatWatchValue(TWatchResultState kind, std::string_view text, std::u16string_view wideText,
                                 int32_t format, std::span<const std::u16string> items);

// Each byte as two upper-case hexadecimal digits, one blank between bytes.
std::string HexDumpText(std::string_view bytes);

}  // namespace qm
