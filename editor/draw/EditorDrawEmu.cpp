// The text drawer of emulated glyphs.
#include "editor/draw/EditorDrawEmu.h"

#include "editor/draw/DrawAnalyzerEmu.h"

namespace qm {

// Paints a run marked with exactly one glyph bit by copying a prepared glyph through a mask, and
// leaves other runs to the palette drawer. The glyphs are rebuilt from font_ whenever
// ValuesChanged reports a font or a new listener.
TEditorDrawEmu::TEditorDrawEmu() { KeepFont(font_); }

void TEditorDrawEmu::ValuesChanged(TKernelInfo code) {
  TEditorDrawEx::ValuesChanged(code);
  if (code == TKernelInfo::Font || code == TKernelInfo::AddListener) glyphs_.Build(font_);
}

void TEditorDrawEmu::DrawText(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) {
  const uint32_t marked = attribute & (kDrawZeroGlyph | kDrawBackslashGlyph);
  if (marked != kDrawZeroGlyph && marked != kDrawBackslashGlyph) {
    TEditorDrawEx::DrawText(param, start, attribute, count);
    return;
  }
  const TEmuGlyph& glyph = glyphs_.Glyph(marked == kDrawZeroGlyph ? TEmuGlyphKind::Zero : TEmuGlyphKind::Backslash,
                                         (attribute & kDrawItalic) != 0);
  // An empty source would copy the whole bitmap.
  if (!glyph.Source.isEmpty()) {
    const TColor color = GetTextColor(attribute);
    const int y = param.Y + topMargin_;
    for (int32_t i = start; i < start + count; ++i) {
      const int x = param.X + param.Offsets[i] + glyph.InkOffset;
      Canvas()->MaskBlt(x, y, glyphs_.Bitmap(), glyph.Source, color);
      // A second copy one pixel to the right thickens the strokes for bold.
      if (attribute & kDrawBold) Canvas()->MaskBlt(x + 1, y, glyphs_.Bitmap(), glyph.Source, color);
    }
  }
  // Runs even for an empty glyph, so the decoration does not depend on ink.
  DrawDecoration(param, start, attribute, count);
}

}  // namespace qm
