// The emulated glyphs, made from the font itself: a backslash that is the font's slash
// mirrored, and a zero with a diagonal stroke, each upright and italic, lit where they paint.
#pragma once

#include <array>

#include <QFont>
#include <QImage>
#include <QRect>

namespace qm {

enum class TEmuGlyphKind { Backslash, Zero };

struct TEmuGlyph {
  // The glyph's ink columns in the bitmap, over the glyph height; empty when it has no ink.
  QRect Source;
  // Where the ink starts, from the left edge of the character's cell.
  int InkOffset = 0;
  // The font's advance for the character the glyph stands for.
  int Advance = 0;
};

class TEmuGlyphs {
public:
  // Makes both glyphs in both faces anew; a font without ink for "/" or "0" gives empty glyphs.
  void Build(const QFont& font);

  const QImage& Bitmap() const { return bitmap_; }
  const TEmuGlyph& Glyph(TEmuGlyphKind kind, bool italic) const {
    return glyphs_[(italic ? 2 : 0) + (kind == TEmuGlyphKind::Zero ? 1 : 0)];
  }
  int Height() const { return height_; }

private:
  QImage bitmap_;
  // Backslash and zero upright, then both italic.
  std::array<TEmuGlyph, 4> glyphs_{};
  int height_ = 0;
};

}  // namespace qm
