// The emulated glyphs.
#include "editor/draw/DrawEmuGlyphs.h"

#include <algorithm>
#include <vector>

#include "platform/gui/Canvas.h"

namespace qm {

namespace {

// Renders the slash and zero of a font in white on black, reworks them, and packs the results into
// one bitmap. Build takes the height from the font, lets BuildFace make the upright and italic
// pairs, and lays the four images side by side, recording where the ink of each lies. ScanInk
// serves both the stroke scaling and this final placement. Each Build replaces the bitmap, glyphs
// and height together.
constexpr QRgb kLit = 0xFFFFFFFF;
constexpr QRgb kDark = 0xFF000000;

// Antialiased edge pixels darker than middle grey do not count as ink.
bool Lit(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) >= 128; }

// Right and Bottom are inclusive, so the default box has width -1 - 0 + 1 = 0 and counts as empty.
struct TInkBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left; }
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

TInkBox ScanInk(const QImage& image) {
  // Starts inside out so that the first lit pixel sets all four edges.
  TInkBox box{image.width(), image.height(), -1, -1};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Lit(image, x, y)) {
        box.Left = std::min(box.Left, x);
        box.Right = std::max(box.Right, x);
        box.Top = std::min(box.Top, y);
        box.Bottom = std::max(box.Bottom, y);
      }
  return box.Right < 0 ? TInkBox{} : box;
}

// One character written in white on black, `pad` pixels in from each side so that an italic
// overhang stays inside.
QImage WriteGlyph(const QFont& font, char16_t ch, int advance, int pad, int height) {
  QImage image(advance + 2 * pad, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(kDark);
  TCanvas canvas(image);
  canvas.SetFont(font);
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(0xFFFFFF);
  canvas.TextOut(pad, 0, std::u16string_view(&ch, 1));
  return image;
}

// Lays the slash across the zero's ink box, its rows and columns scaled to the box, so that
// the stroke follows the font's own slant and weight.
void StrikeZero(QImage& zero, const QImage& slash) {
  const TInkBox zeroInk = ScanInk(zero), slashInk = ScanInk(slash);
  if (zeroInk.Empty() || slashInk.Empty()) return;
  for (int y = zeroInk.Top; y <= zeroInk.Bottom; ++y) {
    // Maps a row of the zero to one of the slash: with 12 rows against 16, row 6 reads row 8. The
    // offset stays below the zero's height, so the result stays inside the slash's box.
    const int from = slashInk.Top + (y - zeroInk.Top) * slashInk.Height() / zeroInk.Height();
    for (int x = slashInk.Left; x <= slashInk.Right; ++x) {
      if (!Lit(slash, x, from)) continue;
      const int column = x - slashInk.Left;
      const int first = zeroInk.Left + column * zeroInk.Width() / slashInk.Width();
      // With 4 slash columns over a zero 8 wide, column 1 fills columns 2 to 3. The max keeps at
      // least one column when the zero is narrower than the slash.
      const int last = std::max(first, zeroInk.Left + (column + 1) * zeroInk.Width() / slashInk.Width() - 1);
      for (int to = first; to <= last && to <= zeroInk.Right; ++to) zero.setPixel(to, y, kLit);
    }
  }
}

struct TFaceGlyphs {
  QImage Backslash;
  QImage Zero;
  int BackslashAdvance = 0;
  int ZeroAdvance = 0;
};

TFaceGlyphs BuildFace(const QFont& font, int pad, int height) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  TCanvas measure(scratch);
  measure.SetFont(font);
  TFaceGlyphs face;
  face.BackslashAdvance = std::max(0, measure.TextWidth(u"/"));
  face.ZeroAdvance = std::max(0, measure.TextWidth(u"0"));
  const QImage slash = WriteGlyph(font, u'/', face.BackslashAdvance, pad, height);
  // Mirrored about the middle of the advance, since the padding is the same on both sides.
  face.Backslash = slash.mirrored(true, false);
  face.Zero = WriteGlyph(font, u'0', face.ZeroAdvance, pad, height);
  if (!face.Zero.isNull() && !slash.isNull()) StrikeZero(face.Zero, slash);
  return face;
}

}  // namespace

void TEmuGlyphs::Build(const QFont& font) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  TCanvas measure(scratch);
  measure.SetFont(font);
  height_ = std::max(0, measure.GetTextMetrics().Height);
  glyphs_ = {};
  bitmap_ = QImage();
  if (height_ == 0) return;
  const int pad = std::max(1, height_ / 4);
  QFont italic = font;
  italic.setItalic(true);
  // This order, with backslash before zero in each face, fixes the indices that Glyph computes.
  const TFaceGlyphs faces[] = {BuildFace(font, pad, height_), BuildFace(italic, pad, height_)};

  std::vector<const QImage*> parts;
  for (const TFaceGlyphs& face : faces) parts.insert(parts.end(), {&face.Backslash, &face.Zero});
  int width = 0;
  for (const QImage* slot : parts) width += slot->width();
  bitmap_ = QImage(std::max(width, 1), height_, QImage::Format_RGB32);
  // The glyphs have just been reset, so they stay empty here and have no source to copy from.
  if (bitmap_.isNull()) return;
  bitmap_.fill(kDark);
  TCanvas canvas(bitmap_);
  int x = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const QImage& slot = *parts[i];
    TEmuGlyph& glyph = glyphs_[i];
    const TFaceGlyphs& face = faces[i / 2];
    glyph.Advance = i % 2 ? face.ZeroAdvance : face.BackslashAdvance;
    const TInkBox ink = slot.isNull() ? TInkBox{} : ScanInk(slot);
    if (!ink.Empty()) {
      canvas.DrawImage(x, 0, slot);
      // Only the columns are trimmed; the full height is kept so that the glyph lines up with the
      // top of the text.
      glyph.Source = QRect(x + ink.Left, 0, ink.Width(), height_);
      // Negative when the ink overhangs the cell: ink at column 3 with a pad of 5 gives -2.
      glyph.InkOffset = ink.Left - pad;
    }
    x += slot.width();
  }
}

}  // namespace qm
