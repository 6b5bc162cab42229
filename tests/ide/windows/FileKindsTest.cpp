// File kinds by extension, and the debug target's own picture.
#include <gtest/gtest.h>

#include "ide/options/DebugOption.h"
#include "ide/windows/FileKinds.h"

namespace qm {
namespace {

// Checks which picture number and which html and project answers a file name gets, and how the
// debug target's name overrides the picture. SetUp puts 11 to 17 into the global FileKindImages(),
// so an expected number shows which kind was chosen. TearDown restores those numbers and clears
// the debug target option, since both are shared with other tests.
class FileKindsTest : public testing::Test {
protected:
  void SetUp() override {
    saved_ = FileKindImages();
    FileKindImages() = {11, 12, 13, 14, 15, 16, 17};
  }
  void TearDown() override {
    FileKindImages() = saved_;
    SetDebugTargetOption(nullptr);
  }

private:
  TFileKindImages saved_;
};

TEST_F(FileKindsTest, ExtensionsGiveTheirKindWithoutRegardToCase) {
  // Only the ending of the last path part counts: "/w/a.pl.bak" and "/w/dir.pl/file" get 16, the
  // same as a name without an extension.
  struct TRow {
    const char* name;
    int32_t image;
    bool html;
    bool project;
  } const rows[] = {
      {"/w/a.pl", 11, false, false},    {"/w/A.PL", 11, false, false},     {"/w/m.pm", 12, false, false},
      {"/w/x.Cgi", 13, false, false},   {"/w/p.qnp", 14, false, true},     {"/w/P.QNP", 14, false, true},
      {"/w/i.html", 15, true, false},   {"/w/i.HTM", 15, true, false},     {"/w/i.htmlx", 16, false, false},
      {"/w/readme", 16, false, false},  {"/w/a.pl.bak", 16, false, false}, {"/w/dir.pl/file", 16, false, false},
      {"", 16, false, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileKindImageIndex(row.name), row.image);
    EXPECT_EQ(IsHtmlFileName(row.name), row.html);
    EXPECT_EQ(IsProjectFileName(row.name), row.project);
  }
}

TEST_F(FileKindsTest, OnlyTheExactDebugTargetNameShowsTheTargetPicture) {
  // No option has been set yet, so no name can be the target.
  EXPECT_FALSE(IsDebugTarget("/w/a.pl"));
  TDebugOption option;
  SetDebugTargetOption(&option);
  // The option's target is still empty, and an empty name must not count as equal to it.
  EXPECT_FALSE(IsDebugTarget("")) << "no target set";
  option.SetTarget("/w/a.pl");
  EXPECT_TRUE(IsDebugTarget("/w/a.pl"));
  EXPECT_FALSE(IsDebugTarget("/w/A.pl"));
  EXPECT_FALSE(IsDebugTarget("/w/a.pl "));
  EXPECT_EQ(FileKindImageIndexEx("/w/a.pl"), 17);
  // The target is compared with regard to case but extensions are not, so this name misses the
  // target picture 17 and gets 11 as a script.
  EXPECT_EQ(FileKindImageIndexEx("/w/A.pl"), 11);
  EXPECT_EQ(FileKindImageIndexEx("/w/b.html"), 15);
}

}  // namespace
}  // namespace qm
