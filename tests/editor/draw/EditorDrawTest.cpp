/*
 * Checks by pixel counts what the palette drawer paints for one row, and how drawers follow the
 * source that feeds them settings. The fixture analyzes a string, lays it out in equal cells and
 * fills the parameters; a test may then add styles, a selection or the caret row before drawing.
 * Colours that differ for each part let a test tell background, text and marks apart. The last
 * tests leave the image aside and look at palette bounds, binding to a real kernel and the
 * registration of listeners.
 */
#include "editor/draw/EditorDrawEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/control/MOXConfiguration.h"
#include "editor/control/MOXKernel.h"
#include "editor/draw/DrawAnalyzer.h"
#include "editor/draw/ShareWorkMemory.h"
#include "tests/editor/draw/FakeDrawSource.h"
#include "tests/gui/PaintedRgb.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::CountColor;
using test::CountNotColor;
using test::CountPixels;
using test::kBlack;
using test::kWhite;
using test::Rgb;
using test::SolidImage;

// Cell n starts at x = 10 + 8n and is as high as the image; cell 3 starts at 34.
constexpr int kLeft = 10, kCell = 8, kHeight = 20, kMargin = 2;

// One row of half-width cells starting at kLeft, laid out as the controller would.
class EditorRow : public ::testing::Test {
protected:
  test::FakeDrawSource source;
  QImage image = SolidImage(200, kHeight, kWhite);
  TCanvas canvas{image};
  // param points into these containers, so they stay alive and unresized between Row and DrawRow.
  std::u16string text;
  std::vector<uint32_t> attributes;
  std::vector<int32_t> offsets;
  TMOXDrawParam param;

  void Connect(TEditorDraw& drawer) {
    // The values are set silently and so have to precede SetInfoSource. The guide lines at 1000
    // lie beyond the 200 pixel image until a test moves them.
    source.Set(TKernelInfo::TopMargin, kMargin);
    source.Set(TKernelInfo::BottomMargin, kMargin);
    source.Set(TKernelInfo::WrapWidth, 1000);
    source.Set(TKernelInfo::LimitPosition, 1000);
    drawer.SetCanvas(&canvas);
    drawer.SetInfoSource(source.Hook());
  }

  TMOXDrawParam& Row(std::u16string_view row, TLineEndKind end = kEndContinued) {
    TDrawAnalyzerStd analyzer;
    analyzer.Analyze(row.data(), static_cast<int32_t>(row.size()), end);
    attributes.assign(analyzer.Attributes(), analyzer.Attributes() + analyzer.Count());
    // A line end has a word but no character, so a space stands in for it: "ab" with LF has three
    // words and becomes "ab ". A continued line gets no padding.
    text = std::u16string(row) + std::u16string(attributes.size() - row.size(), u' ');
    offsets.clear();
    for (size_t i = 0; i <= attributes.size(); ++i) offsets.push_back(static_cast<int32_t>(i) * kCell);
    // Drops everything an earlier row left behind, so selection, palette and caret row have to be
    // set after Row, not before.
    param = TMOXDrawParam{};
    param.X = param.TextLeft = kLeft;
    param.TextRight = image.width();
    param.RowHeight = kHeight;
    param.Count = static_cast<int32_t>(attributes.size());
    param.Text = text.data();
    param.Attributes = attributes.data();
    param.Offsets = offsets.data();
    return param;
  }
  void Select(int first, int count) {
    // Changes the words in place, where param already points. The same stretch also goes into
    // param as pixels: Select(1, 3) gives 18 to 42.
    for (int i = first; i < first + count; ++i) attributes[static_cast<size_t>(i)] |= kDrawSelected;
    param.SelectLeft = kLeft + first * kCell;
    param.SelectRight = kLeft + (first + count) * kCell;
  }
  static QRect Cells(int first, int count = 1) { return QRect(kLeft + first * kCell, 0, count * kCell, kHeight); }
  int Ink(const QRect& rect, QRgb color) const { return CountColor(image, rect, color); }
};

using EditorDrawExRow = EditorRow;

TEST_F(EditorDrawExRow, RunsTakeTheBackgroundAndTextColoursOfTheirPaletteEntries) {
  TEditorDrawEx drawer;
  Connect(drawer);
  drawer.SetBackPalette(3, RGB(255, 0, 0));
  drawer.SetTextPalette(3, RGB(0, 0, 255));
  Row(u"ab cd");
  // The palette index sits in the word above kDrawPaletteShift; both characters get entry 3 and so
  // form one run.
  attributes[0] |= 3 << kDrawPaletteShift;
  attributes[1] |= 3 << kDrawPaletteShift;
  drawer.DrawRow(param);

  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  EXPECT_GT(Ink(Cells(0, 2), blue), 0);
  // Counts pixels that are neither colour. Zero is possible only because the fake source's font is
  // not antialiased; blended edges would add other colours.
  EXPECT_EQ(CountPixels(image, Cells(0, 2), [&](QRgb p) { return (p | 0xFF000000) != red && (p | 0xFF000000) != blue; }), 0);
  // Entry 0 has no background and follows the text colour.
  EXPECT_EQ(Ink(Cells(2, 3), red), 0);
  EXPECT_GT(Ink(Cells(3, 2), kBlack), 0);
  EXPECT_EQ(CountNotColor(image, QRect(0, 0, kLeft, kHeight), kWhite), 0);
}

TEST_F(EditorDrawExRow, APaletteRowFillsTheTextAreaAndSwapsColoursWhenSelected) {
  TEditorDrawEx drawer;
  Connect(drawer);
  drawer.SetBackPalette(7, RGB(0, 128, 0));
  drawer.SetTextPalette(7, RGB(255, 255, 0));
  Row(u"abcd");
  // Gives the palette to the whole row through param, not to single characters.
  SetDrawParamPalette(param, 7);
  Select(2, 2);
  drawer.DrawRow(param);

  const QRgb green = qRgb(0, 128, 0), yellow = qRgb(255, 255, 0);
  // The text ends at x = 42, yet the 40 columns after it must be solid green.
  EXPECT_EQ(Ink(QRect(kLeft + 4 * kCell, 0, 40, kHeight), green), 40 * kHeight);  // past the text too
  EXPECT_GT(Ink(Cells(0, 2), yellow), 0);
  // Selected characters cross the two colours instead of taking the selection colours.
  EXPECT_GT(Ink(Cells(2, 2), yellow), kCell * kHeight);
  EXPECT_GT(Ink(Cells(2, 2), green), 0);
  EXPECT_EQ(Ink(image.rect(), Rgb(drawer.SelectBackColor())), 0);
}

TEST_F(EditorDrawExRow, SelectedCharactersTakeTheSelectionColours) {
  TEditorDrawEx drawer;
  Connect(drawer);
  Row(u"abcdef");
  Select(1, 3);
  drawer.DrawRow(param);

  const QRgb back = Rgb(drawer.SelectBackColor()), fore = Rgb(drawer.SelectTextColor());
  // Within the selection only the two selection colours may occur; the lines after it check that
  // the background does not leak into cells 0, 4 and 5.
  EXPECT_EQ(CountPixels(image, Cells(1, 3), [&](QRgb p) { return (p | 0xFF000000) != back && (p | 0xFF000000) != fore; }), 0);
  EXPECT_GT(Ink(Cells(1, 3), fore), 0);
  EXPECT_EQ(Ink(Cells(0), back) + Ink(Cells(4, 2), back), 0);
  EXPECT_GT(Ink(Cells(4, 2), kBlack), 0);
}

TEST_F(EditorDrawExRow, InvertSelectPaintsNormallyThenInvertsTheSelectedStretch) {
  TEditorDrawEx drawer;
  Connect(drawer);
  // On before both drawings, so that they differ only in the selection.
  source.Change(TKernelInfo::InvertSelect, 1);
  Row(u"abcdef");
  drawer.DrawRow(param);
  QImage expected = image.copy();
  // Builds the expected picture from the unselected row by inverting cells 1 to 3 on a separate
  // copy.
  TCanvas(expected).InvertRect(Cells(1, 3));

  image.fill(kWhite);
  Row(u"abcdef");
  Select(1, 3);
  drawer.DrawRow(param);
  EXPECT_EQ(image, expected);
}

TEST_F(EditorDrawExRow, ReturnAndEndOfFileMarksAppearOnlyWhenSwitchedOn) {
  TEditorDrawEx drawer;
  Connect(drawer);
  // Two colours found nowhere else in the row, so each mark can be counted by itself.
  source.Change(TKernelInfo::ReturnColor, RGB(0, 160, 0));
  source.Change(TKernelInfo::EOFColor, RGB(0, 0, 200));
  const QRgb returnInk = qRgb(0, 160, 0), eofInk = qRgb(0, 0, 200);
  struct Case {
    const char* name;
    TLineEndKind end;
    TKernelInfo show;
  };
  for (const Case& c : {Case{"return", kEndCRLF, TKernelInfo::ShowReturn}, Case{"end of file", kEndOfDocument, TKernelInfo::ShowEOF}}) {
    SCOPED_TRACE(c.name);
    // Off comes first, then on. The first case leaves ShowReturn on, so the end of file row also
    // shows that it draws no return mark.
    for (int shown : {0, 1}) {
      source.Change(c.show, shown);
      image.fill(kWhite);
      drawer.DrawRow(Row(u"ab", c.end));
      const int mark = Ink(image.rect(), returnInk) + Ink(image.rect(), eofInk);
      if (!shown) {
        EXPECT_EQ(mark, 0);
        continue;
      }
      // Covers the left margin and both characters; a mark must begin after the text.
      const QRect before = QRect(0, 0, kLeft + 2 * kCell, kHeight);
      EXPECT_EQ(Ink(before, returnInk) + Ink(before, eofInk), 0);
      if (c.end == kEndOfDocument) {
        // The end of file mark is only required to be there, while the return mark is held to its
        // own cell below.
        EXPECT_GT(Ink(image.rect(), eofInk), 0);
      } else {
        EXPECT_GT(Ink(Cells(2), returnInk), 0);
        EXPECT_EQ(mark, Ink(Cells(2), returnInk));  // within its own cell
      }
      EXPECT_GT(Ink(Cells(0, 2), kBlack), 0);
    }
  }
}

TEST_F(EditorDrawExRow, ASelectedLineEndFillsItsCellUnlessFullSelectCoversIt) {
  TEditorDrawEx drawer;
  Connect(drawer);
  source.Change(TKernelInfo::ShowReturn, 1);
  Row(u"ab", kEndLF);
  // Index 2 is the line end's word. Only the bit is set; the pixel range in param keeps its
  // default.
  attributes[2] |= kDrawSelected;
  drawer.DrawRow(param);
  // The return mark covers part of the cell, so more than half of its 160 pixels is enough.
  EXPECT_GT(Ink(Cells(2), Rgb(drawer.SelectBackColor())), kCell * kHeight / 2);

  image.fill(kWhite);
  source.Change(TKernelInfo::FullSelect, 1);
  // The words are the same as before; with FullSelect on, the bit alone no longer fills the cell.
  drawer.DrawRow(param);
  EXPECT_EQ(Ink(Cells(2), Rgb(drawer.SelectBackColor())), 0);
}

TEST_F(EditorDrawExRow, EveryMarkStyleStaysInsideItsCell) {
  TEditorDrawEx drawer;
  Connect(drawer);
  source.Change(TKernelInfo::SpaceColor, RGB(200, 0, 200));
  source.Change(TKernelInfo::ShowSpace, 1);
  const QRgb ink = qRgb(200, 0, 200);
  // Walks the styles by number, so a style placed after msTriangleRight needs a new upper bound
  // here.
  for (int style = 0; style <= static_cast<int>(TMOXDrawMarkStyle::msTriangleRight); ++style) {
    SCOPED_TRACE(style);
    source.Change(TKernelInfo::SpaceMarkStyle, style);
    image.fill(kWhite);
    drawer.DrawRow(Row(u"a b"));
    EXPECT_GT(Ink(Cells(1), ink), 0);
    // All the ink in the image must lie in cell 1 between the margins, which is x 18 to 25 and
    // rows 2 to 17.
    EXPECT_EQ(Ink(image.rect(), ink), Ink(Cells(1).adjusted(0, kMargin, 0, -kMargin), ink));
  }
  // The box frames the cell inside the margins, one pixel in.
  source.Change(TKernelInfo::SpaceMarkStyle, static_cast<int>(TMOXDrawMarkStyle::msBox));
  image.fill(kWhite);
  drawer.DrawRow(Row(u"a b"));
  // Cell 1 shrinks to 6 by 14 pixels at (19, 3). Its outline is 2 * 6 + 2 * 12 = 36 pixels, with
  // each corner counted once.
  const QRect box = Cells(1).adjusted(1, kMargin + 1, -1, -kMargin - 1);
  EXPECT_EQ(Ink(image.rect(), ink), 2 * box.width() + 2 * (box.height() - 2));
  EXPECT_EQ(image.pixel(box.topLeft()), ink);
  EXPECT_EQ(image.pixel(box.bottomRight()), ink);
}

TEST_F(EditorDrawExRow, GuideLinesAndTheCaretLineFollowTheirSwitches) {
  TEditorDrawEx drawer;
  Connect(drawer);
  // Connect has already hooked the drawer up and Set tells it nothing, so the hook is set again
  // below to bring these values in.
  source.Set(TKernelInfo::LimitLineColor, RGB(255, 0, 0));
  source.Set(TKernelInfo::BreakLineColor, RGB(0, 0, 255));
  source.Set(TKernelInfo::CaretLineColor, RGB(0, 255, 0));
  // Positions count from the text's left edge: 24 puts the limit line at x = 34, and 48 puts the
  // wrap line at 58.
  source.Set(TKernelInfo::LimitPosition, 3 * kCell);
  source.Set(TKernelInfo::WrapWidth, 6 * kCell);
  source.Set(TKernelInfo::ShowLimitLine, 1);
  source.Set(TKernelInfo::ShowBreakLine, 1);
  drawer.SetInfoSource(source.Hook());
  Row(u"abcdefgh");
  param.CaretRow = true;
  drawer.DrawRow(param);
  EXPECT_EQ(Ink(image.rect(), qRgb(255, 0, 0)), kHeight - 1);  // the caret line crosses the bottom pixel
  EXPECT_EQ(Ink(QRect(kLeft + 3 * kCell, 0, 1, kHeight - 1), qRgb(255, 0, 0)), kHeight - 1);
  EXPECT_EQ(Ink(QRect(kLeft + 6 * kCell, 0, 1, kHeight - 1), qRgb(0, 0, 255)), kHeight - 1);
  // The caret line runs unbroken from x = 10 to the right edge, 190 pixels, over both guide lines.
  EXPECT_EQ(Ink(QRect(kLeft, kHeight - 1, image.width() - kLeft, 1), qRgb(0, 255, 0)), image.width() - kLeft);

  // Rows below the text keep the guide lines; an inverting caret line undoes itself.
  image.fill(kWhite);
  // Without a caret line both guide lines keep their full 20 pixels, 40 in all.
  drawer.DrawEmptyRow(Row(u""));
  EXPECT_EQ(Ink(image.rect(), qRgb(255, 0, 0)) + Ink(image.rect(), qRgb(0, 0, 255)), 2 * kHeight);
  source.Change(TKernelInfo::InvertCaretLine, 1);
  image.fill(kWhite);
  Row(u"");
  param.CaretRow = true;
  drawer.DrawRow(param);
  // Inverting turns the white bottom row black except where the red and blue lines cross it, so
  // 188 of the 190 pixels are black.
  EXPECT_EQ(Ink(QRect(kLeft, kHeight - 1, image.width() - kLeft, 1), kBlack), image.width() - kLeft - 2);
}

TEST_F(EditorDrawExRow, UnderlineStrikeOutAndBoldWidenTheInk) {
  TEditorDrawEx drawer;
  Connect(drawer);
  Row(u"ii");
  drawer.DrawRow(param);
  // The baseline that each style has to exceed with the same two letters.
  const int plain = Ink(Cells(0, 2), kBlack);
  ASSERT_GT(drawer.Strokes().Underline.Height, 0);
  ASSERT_GT(drawer.Strokes().StrikeOut.Height, 0);
  for (uint32_t style : {kDrawUnderline, kDrawStrikeOut, kDrawBold}) {
    SCOPED_TRACE(style);
    image.fill(kWhite);
    Row(u"ii");
    attributes[0] |= style;
    attributes[1] |= style;
    drawer.DrawRow(param);
    EXPECT_GT(Ink(Cells(0, 2), kBlack), plain);
  }
  image.fill(kWhite);
  Row(u"ii");
  attributes[0] |= kDrawUnderline;
  attributes[1] |= kDrawUnderline;
  drawer.DrawRow(param);
  // Top counts from below the top margin, so the margin is added to get the image row. All 16
  // pixels there must be black, leaving no gap between the cells.
  const int underline = kMargin + drawer.Strokes().Underline.Top;
  EXPECT_EQ(Ink(QRect(kLeft, underline, 2 * kCell, 1), kBlack), 2 * kCell);
}

TEST(EditorDrawExPalette, AnIndexOutsideThePaletteIsRefusedWithItsNumber) {
  TEditorDrawEx drawer;
  // The nearest index on either side of the valid range 0 to 255.
  for (int index : {256, -1}) {
    try {
      drawer.SetBackPalette(index, 0);
      ADD_FAILURE() << index;
    } catch (const EEditorDrawExError& error) {
      EXPECT_EQ(error.Message(), "Palette Index Fault Error " + std::to_string(index));
    }
    EXPECT_THROW(drawer.SetTextPalette(index, 0), EEditorDrawExError);
  }
  drawer.SetTextPalette(255, 0x123456);
  EXPECT_EQ(drawer.TextPalette(255), 0x123456u);
  // Holds for a new drawer with no source connected.
  EXPECT_EQ(drawer.BackPalette(0), kNoColor);
}

TEST_F(EditorDrawExRow, ARowWhoseArraysDoNotMatchItsCountIsRefused) {
  TEditorDrawEx drawer;
  Connect(drawer);
  Row(u"ab");
  // A null array with a count of 2 is refused, and so is a negative count. The last check shows
  // that neither call painted anything before it threw.
  param.Offsets = nullptr;
  EXPECT_THROW(drawer.DrawRow(param), EEditorDrawError);
  Row(u"ab");
  param.Count = -1;
  EXPECT_THROW(drawer.DrawRow(param), EEditorDrawError);
  EXPECT_EQ(CountNotColor(image, image.rect(), kWhite), 0);
}

// The kernel binds the drawer; the configuration's changes reach it until it is unbound.
TEST(EditorDrawOnKernel, KeepsTheConfigurationsValuesWhileBound) {
  TShareWorkMemory memory;
  TMOXKernel kernel(memory);
  TMOXConfiguration config(kernel);
  // Set before the drawer is bound, so the first two checks show that binding itself fetches the
  // current values, not only later changes.
  config.SetTextColor(RGB(1, 2, 3));
  TEditorDrawEx drawer;
  kernel.SetEditorDraw(&drawer);
  EXPECT_EQ(drawer.TextColor(), RGB(1, 2, 3));
  // Entry 0 follows the text colour, both at binding and on a later change.
  EXPECT_EQ(drawer.TextPalette(0), RGB(1, 2, 3));
  config.SetTextColor(RGB(4, 5, 6));
  EXPECT_EQ(drawer.TextPalette(0), RGB(4, 5, 6));
  kernel.SetEditorDraw(nullptr);
  config.SetTextColor(RGB(7, 8, 9));
  // After unbinding the drawer keeps the last colour it was told.
  EXPECT_EQ(drawer.TextColor(), RGB(4, 5, 6));
}

TEST(EditorDrawOnKernel, ADrawerLeavesItsSourcesListenersWhenReboundOrDestroyed) {
  test::FakeDrawSource first, second;
  {
    // The inner scope destroys the drawer while both sources still exist, so the count after it
    // shows what the destructor did.
    TEditorDrawStd drawer;
    drawer.SetInfoSource(first.Hook());
    EXPECT_EQ(first.Listeners(), 1u);
    drawer.SetInfoSource(second.Hook());
    // Rebinding has to remove the old registration as well as add the new one; otherwise the first
    // source would go on calling this drawer.
    EXPECT_EQ(first.Listeners(), 0u);
    EXPECT_EQ(second.Listeners(), 1u);
  }
  EXPECT_EQ(second.Listeners(), 0u);
}

}  // namespace
}  // namespace qm
