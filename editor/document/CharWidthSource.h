// The pixel width of each UTF-16 code unit in the editor font, as row breaking and row layout
// measure text.
#pragma once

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
};

}  // namespace qm
