// The draw analyzer of emulated glyphs.
#include "editor/draw/DrawAnalyzerEmu.h"

namespace qm {

void TDrawAnalyzerEmu::Analyze(const char16_t* text, int32_t count, TLineEndKind endKind) {
  TDrawAnalyzerStd::Analyze(text, count, endKind);
  if (!backSlash_ && !zeroSlash_) return;
  // The standard analysis has checked text and count; the line-end entry is never a character.
  for (int32_t i = 0; i < count; ++i) {
    if (zeroSlash_ && text[i] == u'0') attributes_[static_cast<size_t>(i)] |= kDrawZeroGlyph;
    if (backSlash_ && text[i] == u'\\') attributes_[static_cast<size_t>(i)] |= kDrawBackslashGlyph;
  }
}

}  // namespace qm
