/*
 * Applies editor options to a real editor window and checks where each one arrives: in the window,
 * its kernel, its configuration or the line-number drawer. The tests build the options, apply them
 * once to a fresh page and read the values back through the getters. They cover the defaults,
 * changed values, the scroll kinds and values outside the range that the kernel accepts.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/options/EditorOption.h"

namespace qm {
namespace {

// A page's editor window with the page's own line-number drawer lent to it.
struct Page {
  // The window holds a pointer to the page's drawer, so the destructor takes it back. As
  // numberDraw is declared before window, it also outlives it.
  Page() { window.SetNumberDraw(&numberDraw); }
  ~Page() { window.SetNumberDraw(nullptr); }

  TProgNumberDraw numberDraw;
  TMOXWindowEx window;
};

TEST(EditorOptionApply, EachPageScrollKindGivesItsDivisorToItsOwnGroup) {
  // The scroll kind is the index into this table, so the order of the entries must match that of
  // TPageScrollKind.
  const int32_t divisors[] = {4, 3, 2, 1, -2, -3, -4};
  for (int kind = 0; kind < 7; ++kind) {
    SCOPED_TRACE(kind);
    TEditorOption options;
    options.HorzPageScroll = static_cast<TPageScrollKind>(kind);
    // The offsets 1, 2 and 3 give the four groups different divisors in every pass, so swapped
    // groups are noticed. Kind 6 gives -4, and the others wrap round to 4, 3 and 2.
    options.HorzSkipScroll = static_cast<TPageScrollKind>((kind + 1) % 7);
    options.VertPageScroll = static_cast<TPageScrollKind>((kind + 2) % 7);
    options.VertSkipScroll = static_cast<TPageScrollKind>((kind + 3) % 7);
    Page page;
    options.Apply(page.window, page.numberDraw);
    EXPECT_EQ(page.window.ScrollStepGroup(TMOXScrollGroup::HorzScroll).PageDiv, divisors[kind]);
    EXPECT_EQ(page.window.ScrollStepGroup(TMOXScrollGroup::HorzSkip).PageDiv, divisors[(kind + 1) % 7]);
    EXPECT_EQ(page.window.ScrollStepGroup(TMOXScrollGroup::VertScroll).PageDiv, divisors[(kind + 2) % 7]);
    EXPECT_EQ(page.window.ScrollStepGroup(TMOXScrollGroup::VertSkip).PageDiv, divisors[(kind + 3) % 7]);
    EXPECT_EQ(page.window.ScrollStepGroup(TMOXScrollGroup::VertSkip).Kind, TMOXScrollIncKind::siSamePage);
  }
}

TEST(EditorOptionApply, TheStoredJapaneseFaceReachesTheWindowAndDrawsInIPAGothic) {
  TEditorOption options;
  Page page;
  options.Apply(page.window, page.numberDraw);
  const TLogFont& font = page.window.Font();
  EXPECT_EQ(font.FaceName, "ＭＳ ゴシック");
  EXPECT_EQ(font.Height, -13);
  EXPECT_EQ(font.CharSet, DEFAULT_CHARSET);
  // QFontInfo reports the font that Qt really matched, not the one asked for, so IPAGothic has to
  // be installed where the test runs. The stored face name itself stays unchanged, as checked
  // above.
  EXPECT_EQ(QFontInfo(CreateQFont(font)).family(), "IPAGothic");
}

TEST(EditorOptionApply, TheDefaultsReachTheKernel) {
  TEditorOption options;
  Page page;
  options.Apply(page.window, page.numberDraw);
  TMOXKernel& kernel = page.window.Kernel();
  EXPECT_EQ(kernel.GetTabLength(), 2);
  EXPECT_EQ(kernel.GetLimitSize(), 80);
  EXPECT_EQ(kernel.GetMargin(), 4);
  EXPECT_EQ(kernel.Options.WheelScrollCount, 3);
  EXPECT_EQ(kernel.Options.TabStyle, TWhiteSpaceStyle::wsSpace) << "the window's own default is tabs";
  EXPECT_TRUE(kernel.Options.SmartReturn);
  // AutoScroll is the opposite of the OSWheel option: off gives true here, and the next test turns
  // the option on and expects false.
  EXPECT_TRUE(kernel.Options.AutoScroll) << "the window scrolls by the wheel itself";
  EXPECT_FALSE(page.window.OSWheel());
  EXPECT_TRUE(page.window.ShowVertSkipButton());
  EXPECT_TRUE(page.window.ShowHorzSeparater());
  EXPECT_EQ(page.window.Config().GetSpaceMarkStyle(), TMOXDrawMarkStyle::msDotCenter);
}

// The values differ from the defaults checked above, such as tab length 7 instead of 2 and right
// margin 100 instead of 80, so an option that is not passed on is noticed.
TEST(EditorOptionApply, ChangedOptionsReachWindowConfigurationAndDrawer) {
  TEditorOption options;
  options.ShowLineNumber = false;
  options.WhiteFillStyle = TWhiteSpaceStyle::wsTab;
  options.OWReturnStyle = true;
  options.FreeCursor = false;
  options.TabLength = 7;
  options.InvertSelect = true;
  options.ShowNarrowSpace = true;
  options.ShowRightLine = false;
  options.RightMargin = 100;
  options.TopMargin = 3;
  options.LeftMargin = 9;
  options.EmuBackSlash = true;
  options.EmuZeroSlash = true;
  options.EmuFixedPitch = true;
  options.EmuBasePitch = TFontEmuBasePitch::bpZero;
  options.OSWheel = true;
  options.WheelScrollCount = 5;
  options.TabMarkStyle = TMOXDrawMarkStyle::msTriangleLeft;
  options.ShowHorzScrollBar = false;
  options.ShowVertSkipButton = false;
  options.FontSize = 12;
  Page page;
  options.Apply(page.window, page.numberDraw);

  TMOXWindowEx& window = page.window;
  TMOXKernel& kernel = window.Kernel();
  TMOXConfiguration& config = window.Config();
  // Hiding the line numbers only tells the drawer to leave out the digits. The kernel keeps the
  // column, since the marks are drawn in it too.
  EXPECT_FALSE(page.numberDraw.ShowNumber());
  EXPECT_TRUE(kernel.GetShowNumber()) << "the column stays for the marks";
  EXPECT_EQ(kernel.Options.FillStyle, TWhiteSpaceStyle::wsTab);
  EXPECT_TRUE(kernel.Options.OverWriteReturn);
  EXPECT_FALSE(kernel.GetFreeCursor());
  EXPECT_EQ(kernel.GetTabLength(), 7);
  EXPECT_TRUE(config.GetInvertSelect());
  EXPECT_TRUE(config.GetShowSpace());
  EXPECT_FALSE(config.GetShowLimitLine());
  // The right margin option is the kernel's limit size, and the left margin option is its plain
  // margin.
  EXPECT_EQ(kernel.GetLimitSize(), 100);
  EXPECT_EQ(kernel.GetTopMargin(), 3);
  EXPECT_EQ(kernel.GetMargin(), 9);
  EXPECT_TRUE(window.BackSlash());
  EXPECT_TRUE(window.ZeroSlash());
  EXPECT_TRUE(window.FixedEmulation());
  EXPECT_EQ(window.BasePitch(), TFontEmuBasePitch::bpZero);
  EXPECT_EQ(kernel.EmulationKey(), "FXZBSE");
  EXPECT_TRUE(window.OSWheel());
  EXPECT_FALSE(kernel.Options.AutoScroll);
  EXPECT_EQ(kernel.Options.WheelScrollCount, 5);
  EXPECT_EQ(config.GetTabMarkStyle(), TMOXDrawMarkStyle::msTriangleLeft);
  EXPECT_FALSE(window.ShowHorzScrollBar());
  EXPECT_FALSE(window.ShowVertSkipButton());
  // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels. The minus sign follows the Windows font
  // convention, where a negative height means the character height without the internal leading.
  EXPECT_EQ(window.Font().Height, -16);
}

// Each value is moved to the nearest usable one and not replaced by its default: tab length 0
// becomes 1, a negative margin or wheel count becomes 0, and the huge left margin stops at 1024.
TEST(EditorOptionApply, ValuesTheKernelCannotUseAreHeldToItsRanges) {
  TEditorOption options;
  options.TabLength = 0;
  options.RightMargin = -5;
  options.LeftMargin = INT32_MAX;
  options.WheelScrollCount = -1;
  // No result is checked for the font size; Apply only has to get through with it.
  options.FontSize = INT32_MAX;
  Page page;
  options.Apply(page.window, page.numberDraw);
  TMOXKernel& kernel = page.window.Kernel();
  EXPECT_EQ(kernel.GetTabLength(), 1);
  EXPECT_EQ(kernel.GetLimitSize(), 0);
  EXPECT_EQ(kernel.GetMargin(), 1024);
  EXPECT_EQ(kernel.Options.WheelScrollCount, 0);
}

}  // namespace
}  // namespace qm
