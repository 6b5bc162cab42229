// The draw analyzer that marks the characters painted with emulated glyphs: a real backslash
// where a Japanese font draws a yen sign, and a slashed zero.
#pragma once

#include <cstdint>

#include "editor/draw/DrawAnalyzer.h"

namespace qm {

// Attribute bits beside those of the standard word; they make such characters runs of their own.
inline constexpr uint32_t kDrawZeroGlyph = 1u << 18;
inline constexpr uint32_t kDrawBackslashGlyph = 1u << 19;

class TDrawAnalyzerEmu : public TDrawAnalyzerStd {
public:
  void Analyze(const char16_t* text, int32_t count, TLineEndKind endKind) override;

  void SetBackSlash(bool on) { backSlash_ = on; }
  void SetZeroSlash(bool on) { zeroSlash_ = on; }
  bool BackSlash() const { return backSlash_; }
  bool ZeroSlash() const { return zeroSlash_; }

private:
  bool backSlash_ = false;
  bool zeroSlash_ = false;
};

}  // namespace qm
