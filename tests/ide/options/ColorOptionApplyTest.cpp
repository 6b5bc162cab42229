/*
 * Applies colour options to a real editor window and reads the results back from its drawer, its
 * configuration, the line-number marks and the parser. Style 0 gives the window's text and
 * background colours and is what "default" colours resolve to. Styles 1 to 15 fill the palette
 * entries of the same number, styles 16 to 20 fill entries 251 to 255, and style 21 colours the
 * selection. A further list of colours serves the white space marks, the line numbers and the
 * debugger's marks.
 */
#include <gtest/gtest.h>

#include "editor/draw/EditorDrawEx.h"
#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/options/ColorOption.h"
#include "perl/highlight/PerlParserPackage.h"

namespace qm {
namespace {

constexpr TColor N = kNoColor;

// A Perl page's editor window with its own parser package and line-number drawer.
struct PerlPage {
  // The window only borrows the drawer and the parser, and the destructor takes both back. The
  // window is declared last and so destroyed first, while the other two still exist.
  PerlPage() {
    window.SetNumberDraw(&numberDraw);
    window.SetParserPackage(&parser);
  }
  ~PerlPage() {
    window.SetParserPackage(nullptr);
    window.SetNumberDraw(nullptr);
  }
  // The cast to a reference throws std::bad_cast if the window has another kind of drawer, so a
  // wrong setup cannot go unnoticed.
  TEditorDrawEx& Drawer() { return dynamic_cast<TEditorDrawEx&>(*window.EditorDraw()); }

  TProgNumberDraw numberDraw;
  TPerlParserPackage parser;
  TMOXWindowEx window;
};

struct PaletteRow {
  int index;
  TColor text;
  TColor back;
};

TEST(ColorOptionApply, TheBuiltInColoursFillTheTokenAndLinePalettes) {
  PerlPage page;
  TColorOption().Apply(page.window, &page.parser, page.numberDraw);
  // A token style's text colour of "default" is style 0's; its background stays "none".
  const PaletteRow rows[] = {
      {1, 0x000000, N},        {2, 0x008000, N},        {3, 0xFF7F00, N},        {4, 0xFF007F, N},
      {5, 0x800000, N},        {6, 0x0000FF, N},        {7, 0x808000, N},        {8, 0xFF00FF, N},
      {9, 0x000000, N},        {10, 0xFF0000, N},       {11, 0x007FFF, N},       {12, 0x800080, N},
      {13, 0x808080, N},       {14, 0x000000, N},       {15, 0x000000, 0x0000FF}, {251, 0xFFFFFF, 0x000080},
      {252, 0xFFFFFF, 0xFF0000}, {253, 0xFFFFFF, 0x0000FF}, {254, 0x0000FF, 0x00FF00}, {255, 0x00FF00, 0x008080},
  };
  TEditorDrawEx& drawer = page.Drawer();
  for (const PaletteRow& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(drawer.TextPalette(row.index), row.text);
    EXPECT_EQ(drawer.BackPalette(row.index), row.back);
  }
  TMOXConfiguration& config = page.window.Config();
  EXPECT_EQ(config.GetTextColor(), 0x000000u);
  EXPECT_EQ(config.GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(drawer.TextPalette(250), N) << "entries between the two ranges stay unset";
}

TEST(ColorOptionApply, StylesWithTheDefaultForegroundFollowStyleZero) {
  TColorOption colors;
  colors.Styles()[0].ForeColor = 0x123456;
  colors.Styles()[0].BackColor = 0xEEEEEE;
  colors.Styles()[5].ForeColor = kDefaultStyleColor;
  // Style 17 is a line style and lands in palette entry 252, which is where its background is
  // checked below.
  colors.Styles()[17].BackColor = kDefaultStyleColor;
  PerlPage page;
  colors.Apply(page.window, &page.parser, page.numberDraw);
  TEditorDrawEx& drawer = page.Drawer();
  // Style 5 was set to the default above, while 1, 9 and 14 have it built in. All four must end up
  // with style 0's 0x123456.
  for (int style : {1, 5, 9, 14}) {
    SCOPED_TRACE(style);
    EXPECT_EQ(drawer.TextPalette(style), 0x123456u);
  }
  EXPECT_EQ(drawer.TextPalette(2), 0x008000u) << "a colour of its own stays";
  EXPECT_EQ(page.window.Config().GetTextColor(), 0x123456u);
  EXPECT_EQ(page.window.Config().GetBackColor(), 0xEEEEEEu);
  EXPECT_EQ(drawer.BackPalette(252), 0xEEEEEEu) << "a line style's background resolves";
  EXPECT_EQ(page.window.Config().GetNumberColor(), 0x123456u) << "the line numbers follow style 0 by default";
}

TEST(ColorOptionApply, FontStylesReachTheParserWithTheStylesPaletteIndex) {
  TColorOption colors;
  colors.Styles()[2].Italic = true;
  colors.Styles()[3].Underline = true;
  colors.Styles()[12].Strikeout = true;
  colors.Styles()[13].Bold = true;
  colors.Styles()[13].Italic = true;
  PerlPage page;
  colors.Apply(page.window, &page.parser, page.numberDraw);

  // The expected word holds the style number from bit 8 up and the font bits below it. Style 13 is
  // bold (0x40) and italic (0x20), which gives 0x0D60. Style 10 has 0x40 although this test does
  // not touch it, as it is bold by default.
  auto expected = [](int style) -> uint32_t {
    const uint32_t fonts[16] = {0, 0, 0x20, 0x10, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x08, 0x60, 0, 0};
    return static_cast<uint32_t>(style) << 8 | fonts[style];
  };
  // Every token ID takes the word of its style, plain text and operators the symbols' word.
  for (TTokenId id = 0; id < kPerlTokenIdCount; ++id) {
    SCOPED_TRACE(id);
    // PerlTokenStyle counts from 0 but its first style is number 1 in the options, hence the + 1.
    // The sum must stay below 16, the size of the font table.
    EXPECT_EQ(page.parser.StyleAttributes().OfToken(id), expected(static_cast<int>(PerlTokenStyle(id)) + 1));
  }
}

TEST(ColorOptionApply, APageOfPlainTextTakesTheColoursWithoutAParser) {
  TColorOption colors;
  colors.Styles()[2].ForeColor = 0x0A0B0C;
  TProgNumberDraw numberDraw;
  TMOXWindowEx window;
  // The parser may be null: the palette is still filled, and only the token attributes have
  // nowhere to go.
  colors.Apply(window, nullptr, numberDraw);
  EXPECT_EQ(dynamic_cast<TEditorDrawEx&>(*window.EditorDraw()).TextPalette(2), 0x0A0B0Cu);
}

TEST(ColorOptionApply, SelectionAndFurtherColoursReachConfigurationAndNumberDrawer) {
  TColorOption colors;
  colors.Styles()[0].ForeColor = 0x111111;
  colors.Styles()[21] = {false, false, false, false, 0x212121, kDefaultStyleColor};
  colors.Styles()[0].BackColor = 0x0F0F0F;
  // Each colour carries its own index, so a value read back tells which slot it came from:
  // 0x30000A is slot 10. The tab mark is then set to the default, to see it resolved.
  for (int i = 0; i < kOtherColorCount; ++i) colors.OtherColors()[i] = 0x300000u + static_cast<uint32_t>(i);
  colors.OtherColors()[static_cast<size_t>(TOtherColor::TabMark)] = kDefaultStyleColor;
  PerlPage page;
  TProgNumberMarks shown;
  // Set before Apply, so that an Apply which replaced the marks as a whole, and not just their
  // colours, would fail the last check.
  shown.LargeDot.Show = true;
  page.numberDraw.SetMarks(shown);
  colors.Apply(page.window, &page.parser, page.numberDraw);

  TMOXConfiguration& config = page.window.Config();
  EXPECT_EQ(config.GetSelectTextColor(), 0x212121u);
  EXPECT_EQ(config.GetSelectBackColor(), 0x0F0F0Fu) << "resolved to style 0's background";
  EXPECT_EQ(config.GetSpaceColor(), 0x300000u);
  EXPECT_EQ(config.GetWideSpaceColor(), 0x300001u);
  EXPECT_EQ(config.GetTabColor(), 0x111111u) << "resolved to style 0's foreground";
  EXPECT_EQ(config.GetReturnColor(), 0x300003u);
  EXPECT_EQ(config.GetEOFColor(), 0x300004u);
  EXPECT_EQ(config.GetNumberColor(), 0x300005u);
  EXPECT_EQ(config.GetCaretLineColor(), 0x300006u);
  EXPECT_EQ(config.GetLimitLineColor(), 0x30000Au);
  const TProgNumberMarks& marks = page.numberDraw.Marks();
  EXPECT_EQ(marks.LargeDot.Color, 0x300007u) << "breakpoint";
  EXPECT_EQ(marks.Arrow.Color, 0x300008u) << "execution line";
  EXPECT_EQ(marks.SmallDot.Color, 0x300009u) << "a line the debugger can stop at";
  EXPECT_TRUE(marks.LargeDot.Show) << "which marks show is the page's business";
}

TEST(ColorOptionApply, AStoredDefaultInStyleZeroItselfMeansTheBuiltInColour) {
  TColorOption colors;
  // Style 0 has no other style to fall back on, so its default must end at black on white. Style 1
  // in turn must follow that resolved black, not the unresolved marker.
  colors.Styles()[0].ForeColor = kDefaultStyleColor;
  colors.Styles()[0].BackColor = kDefaultStyleColor;
  PerlPage page;
  colors.Apply(page.window, &page.parser, page.numberDraw);
  EXPECT_EQ(page.window.Config().GetTextColor(), 0x000000u);
  EXPECT_EQ(page.window.Config().GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(page.Drawer().TextPalette(1), 0x000000u);
}

}  // namespace
}  // namespace qm
