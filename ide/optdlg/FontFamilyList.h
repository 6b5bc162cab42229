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
  // 0 none, 1 and 2 the two outline kinds (TrueType, OpenType).
  int Kind = 0;
  bool FixedPitch = false;
  std::vector<int32_t> Sizes;
  std::vector<TFontCharsetEntry> Charsets;
};

// pitch 0 lists every face, 1 fixed-pitch ones; type 0 only outline faces, 2 every face;
// japaneseOnly admits only families with the Japanese character set.
std::vector<TFontFamilyEntry> ListFontFamilies(int pitch, int type, bool japaneseOnly);

}  // namespace qm
