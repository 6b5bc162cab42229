/*
 * Checks that emulation switches set on an editor window show up in its kernel, drawer and draw
 * analyzer, chiefly by reading the kernel's emulation key and comparing character widths. Widths
 * are compared with each other, not with fixed pixel counts, so the font in use does not matter.
 * The last two tests cover the palette setters, where index 0 goes to the configuration and other
 * indexes go to the drawer.
 */
#include <gtest/gtest.h>

#include "editor/draw/DrawAnalyzerEmu.h"
#include "editor/draw/EditorDrawEmu.h"
#include "editor/draw/EditorDrawStd.h"
#include "editor/window/MOXWindowEx.h"

namespace qm {
namespace {

struct WidthCase {
  const char* name;
  char16_t unit;
  bool full;
};

TEST(MOXWindowEmulation, RoundingByCodeGivesFullCellsAboveTildeExceptHalfwidthKatakana) {
  TMOXWindow window;
  window.SetFixedEmulation(true);
  EXPECT_EQ(window.Kernel().EmulationKey(), "FXC");
  TMOXKernel& kernel = window.Kernel();
  const int32_t half = kernel.GetCharWidth(u'A');
  // A width of zero would make half and full equal, and the rows below could no longer tell them
  // apart.
  ASSERT_GT(half, 0);
  const WidthCase cases[] = {
      {"tilde", u'~', false},          {"e acute", u'\u00E9', true},       {"hiragana a", u'\u3042', true},
      {"first halfwidth katakana", u'\uFF61', false}, {"last halfwidth katakana", u'\uFF9F', false},
      {"fullwidth A", u'\uFF21', true}, {"after the katakana", u'\uFFA0', true},
  };
  for (const WidthCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kernel.GetCharWidth(row.unit), row.full ? 2 * half : half);
  }
}

TEST(MOXWindowEmulation, TheRoundStyleReachesTheKernel) {
  TMOXWindow window;
  window.SetFixedEmulation(true);
  window.SetRoundStyle(TFontEmuRoundStyle::rsRoundWidth);
  EXPECT_EQ(window.Kernel().EmulationKey(), "FXCR");
  const int32_t half = window.Kernel().GetCharWidth(u'A');
  EXPECT_EQ(window.Kernel().GetCharWidth(u'\u3042'), 2 * half);
  EXPECT_EQ(window.Kernel().GetCharWidth(u'\u00E9'), half) << "a narrow glyph above 126 stays half";
  window.SetBasePitch(TFontEmuBasePitch::bpZero);
  // Each setting has its own place in the key: bpZero turns the C of FXCR into Z and leaves the R
  // of the round style alone.
  EXPECT_EQ(window.Kernel().EmulationKey(), "FXZR");
  window.SetFixedEmulation(false);
  EXPECT_EQ(window.Kernel().EmulationKey(), "");
}

TEST(MOXWindowExEmulation, ABackSlashTakesTheWidthOfASlash) {
  TMOXWindowEx window;
  TMOXKernel& kernel = window.Kernel();
  window.SetBackSlash(true);
  EXPECT_EQ(kernel.EmulationKey(), "BSE");
  EXPECT_EQ(kernel.GetCharWidth(u'\\'), kernel.GetCharWidth(u'/'));

  window.SetFixedEmulation(true);
  // The key joins the parts of both emulations, FXC and BSE.
  EXPECT_EQ(kernel.EmulationKey(), "FXCBSE");
  EXPECT_EQ(kernel.GetCharWidth(u'\\'), kernel.GetCharWidth(u'/'));
  EXPECT_EQ(kernel.GetCharWidth(u'\u3042'), 2 * kernel.GetCharWidth(u'\\'));
}

TEST(MOXWindowExEmulation, ANonEmulatingDrawerDropsTheSlashEmulation) {
  TMOXWindowEx window;
  window.SetBackSlash(true);
  TEditorDrawStd plain;
  window.SetEditorDraw(&plain);
  EXPECT_FALSE(window.DrawerEmulates());
  EXPECT_EQ(window.Kernel().EmulationKey(), "");
  // The window kept the back slash switch while the plain drawer could not follow it, so BSE
  // returns with the default drawer. The call also makes the window let go of `plain`, which is
  // declared later and dies first.
  window.SetEditorDraw(nullptr);
  EXPECT_EQ(window.Kernel().EmulationKey(), "BSE");
}

TEST(MOXWindowExEmulation, TheSwitchesFollowTheAnalyzer) {
  TDrawAnalyzerEmu mine;
  TMOXWindowEx window;
  window.SetZeroSlash(true);
  window.SetBackSlash(true);
  auto* analyzer = dynamic_cast<TDrawAnalyzerEmu*>(window.DrawAnalyzer());
  ASSERT_NE(analyzer, nullptr);
  EXPECT_TRUE(analyzer->ZeroSlash());
  EXPECT_TRUE(analyzer->BackSlash());
  // An analyzer handed in after the switches were set must still receive them.
  window.SetDrawAnalyzer(&mine);
  EXPECT_TRUE(mine.ZeroSlash());
  EXPECT_TRUE(mine.BackSlash());
}

TEST(MOXWindowExPalette, IndexZeroIsTheConfigurationsColour) {
  TMOXWindowEx window;
  auto& drawer = dynamic_cast<TEditorDrawEx&>(*window.EditorDraw());
  const TColor entry0 = drawer.BackPalette(0);
  constexpr TColor kRed = 0x0000FF;
  window.SetPaletteBackColor(0, kRed);
  EXPECT_EQ(window.Config().GetBackColor(), kRed);
  // The drawer's own entry 0 stays as it was, because the colour went to the configuration.
  EXPECT_EQ(drawer.BackPalette(0), entry0);
  window.SetPaletteBackColor(5, 0x00FF00);
  window.SetPaletteTextColor(5, 0xFF0000);
  EXPECT_EQ(drawer.BackPalette(5), 0x00FF00u);
  EXPECT_EQ(drawer.TextPalette(5), 0xFF0000u);
}

TEST(MOXWindowExPalette, ADrawerWithoutPalettesIgnoresOtherIndexes) {
  // A drawer the window does not own must outlive it: the window lets it go when it closes.
  TEditorDrawStd plain;
  TMOXWindowEx window;
  window.SetEditorDraw(&plain);
  EXPECT_NO_THROW(window.SetPaletteBackColor(5, 0x00FF00));
  EXPECT_NO_THROW(window.SetPaletteTextColor(5, 0x00FF00));
  // Index 0 needs no palette, so it works even with this drawer.
  window.SetPaletteTextColor(0, 0x123456);
  EXPECT_EQ(window.Config().GetTextColor(), 0x123456u);
}

}  // namespace
}  // namespace qm
