// The pixel width of each UTF-16 code unit in the editor font, as row breaking and row layout
// measure text.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qm {

class TCharWidthSource {
public:
  TCharWidthSource() = default;
  virtual ~TCharWidthSource() = default;
  // Deleted so a source, which usually caches measurements, is shared by pointer only.
  TCharWidthSource(const TCharWidthSource&) = delete;
  TCharWidthSource& operator=(const TCharWidthSource&) = delete;

  // Not const: a source may measure a unit on first use and keep the result.
  virtual int32_t GetCharWidth(char16_t ch) = 0;
  // The widths of count units, each as GetCharWidth gives it held to 0 .. 65535, and their sum;
  // a source that keeps a table answers a whole run without a call per unit.
  virtual int64_t GetCharWidths(const char16_t* units, int32_t count, uint16_t* widths) {
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
      widths[i] = static_cast<uint16_t>(std::clamp(GetCharWidth(units[i]), 0, 0xFFFF));
      sum += widths[i];
    }
    return sum;
  }
  // An entry of a width table that row breaking does not take as a width: it asks GetCharWidth
  // for the unit instead. A source that measures on demand marks the units it has not measured
  // yet with it; a unit really this wide may keep it too.
  static constexpr uint16_t kAskWidth = 0xFFFF;

  // The widths of all 65,536 units, each as GetCharWidth gives it held to 0 .. 65535 or
  // kAskWidth, when the source keeps them in one table; nullptr when it has none. Only the source's
  // own measuring (GetCharWidth, GetCharWidths) may change the table, and only an entry of
  // kAskWidth. Row breaking then reads widths as it scans the text.
  virtual const uint16_t* WidthTable() { return nullptr; }
};

}  // namespace qm
