/*
 * Checks the drawing of emulated backslashes and slashed zeros, from attribute words to pixels.
 * One table test looks at the analyzer's words alone. The fixture sends a row through the
 * analyzer, copies the words into its own arrays, points the row parameters at them and lets the
 * drawer paint on a small white image. The tests then compare the lit pixels of single cells,
 * counted from each cell's own corner. Every painting reuses the same image, arrays and
 * parameters, so a test keeps the returned copy and not the shared image.
 */
#include "editor/draw/EditorDrawEmu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/draw/DrawAnalyzerEmu.h"
#include "tests/editor/draw/FakeDrawSource.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::CountNotColor;
using test::kWhite;
using test::SolidImage;

// Cell n starts at x = 10 + 8n, so cell 2 starts at 26. The backslash test asserts that the
// glyph's advance equals this cell width.
constexpr int kEmuLeft = 10, kEmuCell = 8, kEmuHeight = 20;
constexpr uint32_t Z = kDrawZeroGlyph, B = kDrawBackslashGlyph;

TEST(DrawAnalyzerEmu, MarksZerosAndBackslashesOnlyWhenTheirSwitchIsOn) {
  struct Row {
    const char* name;
    bool backSlash, zeroSlash;
    std::u16string text;
    TLineEndKind end;
    std::vector<uint32_t> words;
  };
  // A continued line adds no word of its own, so "0\" gives two words, while LF adds a closing 4
  // and the end of the document a closing 5. With both switches on, "0\" and LF therefore give
  // three words: Z, B, 4. A tab gives 1 whatever the switches say.
  const Row rows[] = {
      {"both off", false, false, u"0\\", kEndContinued, {0, 0}},
      {"zeros only", false, true, u"10\\0", kEndContinued, {0, Z, 0, Z}},
      {"backslashes only", true, false, u"\\0\t", kEndContinued, {B, 0, 1}},
      {"the line end stays a return", true, true, u"0\\", kEndLF, {Z, B, 4}},
      {"look-alikes are plain text", true, true, u"O\uFF10\u00A5\uFF3C", kEndOfDocument, {0, 0, 0, 0, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDrawAnalyzerEmu analyzer;
    analyzer.SetBackSlash(row.backSlash);
    analyzer.SetZeroSlash(row.zeroSlash);
    analyzer.Analyze(row.text.data(), static_cast<int32_t>(row.text.size()), row.end);
    // Count() takes in the line end's word, so comparing whole vectors also catches a missing or
    // surplus word at the end.
    EXPECT_EQ(std::vector<uint32_t>(analyzer.Attributes(), analyzer.Attributes() + analyzer.Count()), row.words);
  }
}

// Cells of the test font's half width from kEmuLeft; text painted black on white.
class EmulatedGlyphs : public ::testing::Test {
protected:
  // The hook points at this object, so it is declared before the drawer and destroyed after it; a
  // drawer takes its listener off the source when it goes.
  test::FakeDrawSource source;
  TEditorDrawEmu drawer;
  TDrawAnalyzerEmu analyzer;
  QImage image = SolidImage(120, kEmuHeight, kWhite);
  // Paints into image, which has to be declared first.
  TCanvas canvas{image};
  // param holds bare pointers into these three containers, so they are members that live on after
  // Paint; one test draws the same param again with another drawer.
  std::u16string text;
  std::vector<uint32_t> attributes;
  std::vector<int32_t> offsets;
  TMOXDrawParam param;

  void SetUp() override {
    // Set does not notify listeners, so the values go into the table before the hook is connected.
    // At 1000 both guide lines lie far outside the 120 pixel image and add no ink to the cells.
    source.Set(TKernelInfo::WrapWidth, 1000);
    source.Set(TKernelInfo::LimitPosition, 1000);
    drawer.SetCanvas(&canvas);
    drawer.SetInfoSource(source.Hook());
  }

  // Paints one row on a fresh image; extra is or-ed into every word.
  QImage Paint(std::u16string_view row, bool emulate, uint32_t extra = 0) {
    analyzer.SetBackSlash(emulate);
    analyzer.SetZeroSlash(emulate);
    // As a continued line the row gets exactly one word per character, so text needs no padding
    // for a line end.
    analyzer.Analyze(row.data(), static_cast<int32_t>(row.size()), kEndContinued);
    attributes.assign(analyzer.Attributes(), analyzer.Attributes() + analyzer.Count());
    for (uint32_t& word : attributes) word |= extra;
    text = std::u16string(row);
    offsets.clear();
    // One offset more than there are words: n cells have n + 1 edges. "1001" gives 0, 8, 16, 24,
    // 32.
    for (size_t i = 0; i <= attributes.size(); ++i) offsets.push_back(static_cast<int32_t>(i) * kEmuCell);
    param = TMOXDrawParam{.X = kEmuLeft, .RowHeight = kEmuHeight, .Count = static_cast<int32_t>(attributes.size()),
                          .Text = text.data(), .Attributes = attributes.data(), .Offsets = offsets.data(),
                          .TextLeft = kEmuLeft, .TextRight = image.width()};
    image.fill(kWhite);
    drawer.DrawRow(param);
    // A deep copy, so the next Paint on the shared image leaves earlier results alone.
    return image.copy();
  }

  // The lit pixels of one cell, with a pixel of slack on the right for bold.
  static std::vector<QPoint> Ink(const QImage& painted, int cell) {
    // Points are relative to the cell, which makes ink from different cells comparable. Nine
    // columns are read, so the last one is also the first column of the next cell. The alpha byte
    // is masked off before the test for white.
    std::vector<QPoint> lit;
    for (int y = 0; y < kEmuHeight; ++y)
      for (int x = 0; x <= kEmuCell; ++x)
        if ((painted.pixel(kEmuLeft + cell * kEmuCell + x, y) & 0xFFFFFF) != 0xFFFFFF) lit.emplace_back(x, y);
    return lit;
  }
  static QRect Box(const std::vector<QPoint>& lit) {
    // Starts as a null rectangle, which a union ignores; no lit pixels give a null box.
    QRect box;
    for (QPoint p : lit) box |= QRect(p, QSize(1, 1));
    return box;
  }
  static bool Has(const std::vector<QPoint>& lit, QPoint p) { return std::find(lit.begin(), lit.end(), p) != lit.end(); }
};

TEST_F(EmulatedGlyphs, TheBackslashIsTheFontsSlashMirroredInItsCell) {
  // The mirror axis used below is the middle of an 8 pixel cell, so the glyph has to be exactly
  // that wide.
  ASSERT_EQ(drawer.Glyphs().Glyph(TEmuGlyphKind::Backslash, false).Advance, kEmuCell);
  const std::vector<QPoint> slash = Ink(Paint(u"/", false), 0);
  const std::vector<QPoint> backslash = Ink(Paint(u"\\", true), 0);
  ASSERT_FALSE(slash.empty());
  // Equal sizes, together with every mirrored point being found, make the two sets the same. A
  // slash pixel at x = 1 must appear at 8 - 1 - 1 = 6 in the same row.
  ASSERT_EQ(backslash.size(), slash.size());
  for (QPoint p : slash) EXPECT_TRUE(Has(backslash, QPoint(kEmuCell - 1 - p.x(), p.y()))) << p.x() << "," << p.y();
  // It falls from the top left to the bottom right.
  const QRect box = Box(backslash);
  // The box corner itself may be blank where the stroke's end is ragged, so its horizontal
  // neighbour counts as well.
  EXPECT_TRUE(Has(backslash, box.topLeft()) || Has(backslash, box.topLeft() + QPoint(1, 0)));
  EXPECT_TRUE(Has(backslash, box.bottomRight()) || Has(backslash, box.bottomRight() - QPoint(1, 0)));
}

TEST_F(EmulatedGlyphs, TheSlashedZeroKeepsTheZeroAndRisesAcrossItsHole) {
  const std::vector<QPoint> zero = Ink(Paint(u"0", false), 0);
  const std::vector<QPoint> slashed = Ink(Paint(u"0", true), 0);
  ASSERT_FALSE(zero.empty());
  // Each pixel of the plain zero must survive; with the equal boxes below, the added stroke cannot
  // reach outside the digit.
  for (QPoint p : zero) EXPECT_TRUE(Has(slashed, p)) << p.x() << "," << p.y();
  const QRect box = Box(zero);
  EXPECT_EQ(Box(slashed), box);
  std::vector<QPoint> stroke;
  for (QPoint p : slashed)
    if (!Has(zero, p)) stroke.push_back(p);
  ASSERT_FALSE(stroke.empty());
  // Inside the hole, the stroke's pixels in the upper half lie right of those in the lower half.
  double upper = 0, lower = 0;
  int upperCount = 0, lowerCount = 0;
  for (QPoint p : stroke) {
    // Pixels on the centre row belong to neither half. A larger mean x above than below means the
    // stroke leans like "/".
    if (p.y() < box.center().y()) upper += p.x(), ++upperCount;
    if (p.y() > box.center().y()) lower += p.x(), ++lowerCount;
  }
  // These two also keep the divisions below from dividing by zero.
  ASSERT_GT(upperCount, 0);
  ASSERT_GT(lowerCount, 0);
  EXPECT_GT(upper / upperCount, lower / lowerCount);
}

TEST_F(EmulatedGlyphs, WithTheSwitchesOffZerosAndBackslashesAreOrdinaryText) {
  TEditorDrawEx plain;
  plain.SetCanvas(&canvas);
  plain.SetInfoSource(source.Hook());
  TDrawAnalyzerStd standard;
  const std::u16string row = u"a0\\0";
  standard.Analyze(row.data(), static_cast<int32_t>(row.size()), kEndContinued);
  // Besides the picture, this leaves text, offsets and param set up for the row. The plain drawer
  // reuses them and only the attribute words are exchanged for those of the standard analyzer.
  const QImage emulated = Paint(row, false);
  image.fill(kWhite);
  std::vector<uint32_t> words(standard.Attributes(), standard.Attributes() + standard.Count());
  param.Attributes = words.data();
  plain.DrawRow(param);
  EXPECT_EQ(image, emulated);
}

TEST_F(EmulatedGlyphs, EachZeroOfARunGetsItsOwnCellAndOtherDigitsStayText) {
  const QImage single = Paint(u"0", true);
  const QImage one = Paint(u"1", true);
  const QImage row = Paint(u"1001", true);
  // Ink also reads the first column of the next cell, so these equalities fail if a neighbour's
  // glyph starts right at its cell's edge.
  EXPECT_EQ(Ink(row, 0), Ink(one, 0));
  EXPECT_EQ(Ink(row, 1), Ink(single, 0));
  EXPECT_EQ(Ink(row, 2), Ink(single, 0));
  EXPECT_EQ(Ink(row, 3), Ink(one, 0));
}

TEST_F(EmulatedGlyphs, BoldDoublesTheGlyphOnePixelRightAndSelectionColoursIt) {
  const std::vector<QPoint> upright = Ink(Paint(u"0", true), 0);
  const std::vector<QPoint> bold = Ink(Paint(u"0", true, kDrawBold), 0);
  // The two loops together say that bold is exactly the upright glyph joined with its copy one
  // pixel to the right. A pixel at x = 7 lands on 8, which is why Ink reads a ninth column.
  for (QPoint p : upright) {
    EXPECT_TRUE(Has(bold, p));
    EXPECT_TRUE(Has(bold, p + QPoint(1, 0)));
  }
  for (QPoint p : bold) EXPECT_TRUE(Has(upright, p) || Has(upright, p - QPoint(1, 0)));

  // The selection's background belongs to the row's tail fill; the glyph takes the text colour.
  source.Change(TKernelInfo::SelectTextColor, RGB(200, 0, 0));
  const QImage selected = Paint(u"\\", true, kDrawSelected);
  const QRect cell(kEmuLeft, 0, kEmuCell + 1, kEmuHeight);
  // The inner Paint redraws the shared image, but selected is a copy. Text colour and white
  // together must fill all 9 * 20 = 180 pixels, so no selection background is left in the cell.
  EXPECT_EQ(test::CountColor(selected, cell, qRgb(200, 0, 0)), static_cast<int>(Ink(Paint(u"\\", true), 0).size()));
  EXPECT_EQ(test::CountColor(selected, cell, qRgb(200, 0, 0)) + test::CountColor(selected, cell, kWhite),
            (kEmuCell + 1) * kEmuHeight);
}

TEST_F(EmulatedGlyphs, ItalicUsesTheSlantedFaceAndDecorationsStillApply) {
  const std::vector<QPoint> upright = Ink(Paint(u"0", true), 0);
  const std::vector<QPoint> italic = Ink(Paint(u"0", true, kDrawItalic), 0);
  EXPECT_FALSE(italic.empty());
  EXPECT_NE(italic, upright);

  const TStrokeRows underline = drawer.Strokes().Underline;
  ASSERT_GT(underline.Height, 0);
  // No top margin is set here, so Top counts from the image's first row. Both cells must be inked
  // without a gap: 16 pixels for each row of the line.
  const QImage underlined = Paint(u"00", true, kDrawUnderline);
  EXPECT_EQ(CountNotColor(underlined, QRect(kEmuLeft, underline.Top, 2 * kEmuCell, underline.Height), kWhite),
            2 * kEmuCell * underline.Height);
}

TEST_F(EmulatedGlyphs, ANewFontRebuildsTheGlyphs) {
  const int before = drawer.Glyphs().Height();
  TLogFont larger = test::FakeDrawSource::Font();
  // Twice the height of the fixture's font, so the advance is expected to double from 8 to 16.
  larger.Height = -32;
  const QFont font = CreateQFont(larger);
  // The source hands out only the font's address, so the local font has to outlive the checks
  // below.
  source.Change(TKernelInfo::Font, reinterpret_cast<intptr_t>(&font));
  EXPECT_GT(drawer.Glyphs().Height(), before);
  for (bool italic : {false, true})
    for (TEmuGlyphKind kind : {TEmuGlyphKind::Backslash, TEmuGlyphKind::Zero}) {
      const TEmuGlyph& glyph = drawer.Glyphs().Glyph(kind, italic);
      EXPECT_EQ(glyph.Source.height(), drawer.Glyphs().Height());
      // All four glyphs, each kind upright and italic, lie within one bitmap, and each source
      // rectangle takes its full glyph height.
      EXPECT_TRUE(drawer.Glyphs().Bitmap().rect().contains(glyph.Source));
      EXPECT_EQ(glyph.Advance, 16);
    }
}

}  // namespace
}  // namespace qm
