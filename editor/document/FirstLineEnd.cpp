/*
 * Reads little-endian 16-bit units piece by piece and stops at the unit after the first CR or LF,
 * since only that unit tells a pair from a single line end.
 */
#include "editor/document/FirstLineEnd.h"

#include <algorithm>
#include <cstdint>

namespace qm {

namespace {

constexpr int32_t kScanUnits = 4096;

}  // namespace

TReturnStyle FirstLineEndStyle(TTextReadCoverter& converter, int64_t maxUnits) {
  uint8_t bytes[2 * kScanUnits];
  char16_t end = 0;  // the CR or LF found, waiting for the unit after it
  // end outlives each piece, so a CR closing one read and an LF opening the next still give
  // rsCRLF.
  while (maxUnits > 0) {
    const auto ask = static_cast<int32_t>(std::min<int64_t>(maxUnits, kScanUnits));
    const int32_t got = converter.Read(bytes, 2 * ask) / 2;
    if (got <= 0) break;
    maxUnits -= got;
    for (int32_t i = 0; i < got; ++i) {
      const auto unit = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
      if (end != 0) {
        if (end == u'\r') return unit == u'\n' ? TReturnStyle::rsCRLF : TReturnStyle::rsCR;
        return unit == u'\r' ? TReturnStyle::rsLFCR : TReturnStyle::rsLF;
      }
      if (unit == u'\r' || unit == u'\n') end = unit;
    }
  }
  return end == u'\r' ? TReturnStyle::rsCR : TReturnStyle::rsLF;
}

}  // namespace qm
