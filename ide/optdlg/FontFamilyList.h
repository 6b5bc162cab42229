// The font families the Font page lists, with what it shows of each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct TFontCharsetEntry {
  uint8_t Charset = 0;
  std::string Name;
};

struct TFontFamilyEntry {
  std::string Name;
  // 0 not an outline face, 1 TrueType, 2 OpenType.
  int Kind = 0;
  bool FixedPitch = false;
  std::vector<int32_t> Sizes;
  std::vector<TFontCharsetEntry> Charsets;
};

// The installed families, sorted by name. pitch 0 lists every face, 1 only fixed-pitch ones;
// type 0 every face, 2 all but the outline faces; japaneseOnly admits only the Japanese
// character set.
std::vector<TFontFamilyEntry> ListFontFamilies(int pitch, int type, bool japaneseOnly);

}  // namespace qm
