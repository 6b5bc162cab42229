/*
 * Runs a real kernel on the editor's table-based font and checks that its metrics come from that
 * table. Install connects the kernel to a font manager, SetLogFont picks a font and reports
 * whether anything changed, and a listener counts the font notices the kernel sends out.
 */
#include <gtest/gtest.h>

#include "editor/control/MOXKernel.h"
#include "editor/draw/ShareWorkMemory.h"
#include "editor/window/FontTableKernelFont.h"

namespace qm {
namespace {

TLogFont Gothic(int32_t height) {
  TLogFont font;
  font.Height = height;
  font.CharSet = SHIFTJIS_CHARSET;
  font.PitchAndFamily = FIXED_PITCH;
  font.FaceName = "IPAGothic";
  return font;
}

struct FontChanges {
  int fonts = 0;
  // The comparison adds 1 for a font notice and 0 for another code.
  void Listen(TKernelInfo code, intptr_t) { fonts += code == TKernelInfo::Font; }
};

class KernelOnFontTables : public ::testing::Test {
protected:
  TShareWorkMemory memory;
  // Memory and manager are declared ahead of the kernel, so they outlive it and the font installed
  // on it.
  TFontInfoManager manager;
  TMOXKernel kernel{memory};
  TFontTableKernelFont& font = TFontTableKernelFont::Install(kernel, manager);
  FontChanges changes;
  void SetUp() override { kernel.AddListener(TKernelListener::Of<&FontChanges::Listen>(&changes)); }
};

TEST_F(KernelOnFontTables, MetricsAndWidthsComeFromTheFontsTable) {
  ASSERT_TRUE(font.SetLogFont(Gothic(-16)));
  ASSERT_TRUE(kernel.FontSet());
  EXPECT_GT(kernel.LineHeight(), 1);
  EXPECT_GT(kernel.CharWidth(), 1);
  EXPECT_GE(kernel.MaxCharWidth(), kernel.CharWidth());
  // A height of -16 asks for a 16 pixel em, and a full-width kana fills it.
  EXPECT_EQ(kernel.GetCharWidth(u'あ'), 16);
  EXPECT_EQ(kernel.BlankWidth(), kernel.GetCharWidth(u' '));
  EXPECT_EQ(kernel.WrapWidth(), 80 * kernel.CharWidth());
  intptr_t handle = 0;
  ASSERT_TRUE(kernel.GetKernelInfo(TKernelInfo::Font, handle));
  EXPECT_EQ(reinterpret_cast<const QFont*>(handle), &font.Tables().Table()->Font());
  EXPECT_EQ(changes.fonts, 1);
}

TEST_F(KernelOnFontTables, StyleAndWeightAreDroppedSoAStyledCopyChangesNothing) {
  ASSERT_TRUE(font.SetLogFont(Gothic(-16)));
  TLogFont styled = Gothic(-16);
  styled.Weight = FW_BOLD;
  styled.Italic = styled.Underline = styled.StrikeOut = 1;
  // Without weight and style the copy equals the font already set, so the call returns false and
  // no second notice goes out.
  EXPECT_FALSE(font.SetLogFont(styled));
  EXPECT_EQ(font.LogFont().Weight, FW_NORMAL);
  EXPECT_EQ(changes.fonts, 1);
  EXPECT_TRUE(font.SetLogFont(Gothic(-24)));
  EXPECT_EQ(changes.fonts, 2);
  EXPECT_EQ(manager.Count(), 1u);  // the old size's table was let go
}

}  // namespace
}  // namespace qm
