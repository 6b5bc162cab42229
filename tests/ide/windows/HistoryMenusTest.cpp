// History menus: numbered captions, tags, pictures and click handlers of the items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/DocFileHistory.h"
#include "foundation/LineHistory.h"
#include "ide/windows/FileKinds.h"
#include "ide/windows/HistoryMenus.h"

namespace qm {
namespace {

// Builds history menus from line, file and project lists and checks each item's caption, tag,
// picture and click. HistoryItemCaption makes the text, and the Add functions append items to a
// menu, taking the number of the first caption and the click handler. Captions may number on over
// several lists, while the tag remains the index within an item's own list. The handler depends on
// that, since it gets only the item as sender.
TEST(HistoryItemCaption, NumbersTheFirst32EntriesAndShowsAmpersandsAsThemselves) {
  // Numbers 0 to 9 use the digit and 10 to 31 the letters A to V, so 31 is the letter 21 after A.
  // Outside that range the text stands alone, yet its ampersands are still doubled so that the
  // menu doesn't take them as accelerator marks.
  struct TRow {
    int number;
    const char* text;
    const char* caption;
  } const rows[] = {
      {0, "/w/a.pl", "&0 /w/a.pl"},         {9, "x", "&9 x"},
      {10, "x", "&A x"},                    {31, "x", "&V x"},
      {32, "x", "x"},                       {40, "x", "x"},
      {-1, "x", "x"},                       {0, "/w/R&D.pl", "&0 /w/R&&D.pl"},
      {1, "&&", "&1 &&&&"},                 {32, "a & b", "a && b"},
      {2, "", "&2 "},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(HistoryItemCaption(row.number, row.text), row.caption);
  }
}

class HistoryMenusTest : public testing::Test {
protected:
  void SetUp() override {
    saved_ = FileKindImages();
    // Distinct numbers for the seven kinds, so an item's ImageIndex shows which kind was chosen.
    FileKindImages() = {1, 2, 3, 4, 5, 6, 7};
  }
  void TearDown() override { FileKindImages() = saved_; }

  // The cast holds because this handler is given only to menu items, which pass themselves as
  // sender.
  void Clicked(TObject* sender) { clicked_.push_back(static_cast<TMenuItem*>(sender)); }
  TMenuItem::TNotifyEvent OnClick() { return TMenuItem::TNotifyEvent::Of<&HistoryMenusTest::Clicked>(this); }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < menu_.Count(); ++i) captions.push_back(menu_.Item(i)->Caption());
    return captions;
  }

  TMenuItem menu_;
  std::vector<TMenuItem*> clicked_;

private:
  TFileKindImages saved_;
};

TEST_F(HistoryMenusTest, FortyEntriesShowAccelerators0ToVOnTheFirst32Only) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("p" + std::to_string(i));
  TLineHistory history;
  history.Assign(lines);
  AddHistoryItems(menu_, history, 0, OnClick());
  ASSERT_EQ(menu_.Count(), 40);
  EXPECT_EQ(menu_.Item(0)->Caption(), "&0 p0");
  EXPECT_EQ(menu_.Item(10)->Caption(), "&A p10");
  EXPECT_EQ(menu_.Item(31)->Caption(), "&V p31");
  EXPECT_EQ(menu_.Item(32)->Caption(), "p32");
  EXPECT_EQ(menu_.Item(39)->Caption(), "p39");
  // Plain lines are not files, so they get no picture, which is -1. The tag runs on past the 32nd
  // item, where the accelerators end.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(menu_.Item(i)->Tag(), i);
    EXPECT_EQ(menu_.Item(i)->ImageIndex(), -1);
  }
  menu_.Item(33)->Click();
  ASSERT_EQ(clicked_.size(), 1u);
  EXPECT_EQ(clicked_[0]->Tag(), 33);
}

TEST_F(HistoryMenusTest, ProjectsThenFilesNumberOnWithTheirKindPictures) {
  TFileHistory projects;
  projects.Assign({"/w/p.qnp", "/w/R&D.qnp"});
  TDocFileHistory files;
  files.SetMaxCount(40);
  files.AddEx("/w/page.HTML", TCharCode::ccUTF8n);
  files.AddEx("/w/a.pl", TCharCode::ccEUCJP);  // newest first
  AddFileItems(menu_, projects, 0, OnClick());
  // Two projects come first, so the file captions start at 2.
  AddFileHistoryItems(menu_, files, projects.Lines().size(), OnClick());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"&0 /w/p.qnp", "&1 /w/R&&D.qnp", "&2 /w/a.pl", "&3 /w/page.HTML"}));
  // Both projects show 4, the script 1 and the page 5, found despite its upper-case extension.
  const int32_t images[] = {4, 4, 1, 5};
  const int32_t tags[] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menu_.Item(i)->ImageIndex(), images[i]);
    EXPECT_EQ(menu_.Item(i)->Tag(), tags[i]);
  }
  menu_.Item(3)->Click();
  ASSERT_EQ(clicked_.size(), 1u);
  // The fourth item has tag 1, not 3, and so leads to the older file entry with the character code
  // it was added with.
  EXPECT_EQ(files.Items(clicked_[0]->Tag()).CharCode, TCharCode::ccUTF8n);
}

TEST_F(HistoryMenusTest, TheNoneItemDoesNothing) {
  AddNoneItem(menu_);
  ASSERT_EQ(menu_.Count(), 1);
  EXPECT_EQ(menu_.Item(0)->Caption(), "(なし)");
  // The item has no handler, and a click on it must pass without any effect.
  EXPECT_FALSE(menu_.Item(0)->OnClick);
  menu_.Item(0)->Click();
  EXPECT_TRUE(clicked_.empty());
}

}  // namespace
}  // namespace qm
