// The editor page: its close questions, the save code counting as a change, saving all leaving
// files other programs changed alone, the save dialog refusing a name already open, the reload
// of a file changed outside, a load that replaced bytes opening write-protected, and progress.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/control/MOXView.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/pages/BaseEditorFrame.h"
#include "tests/ide/pages/PageTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Button = QMessageBox::StandardButton;

class BaseEditorFrameTest : public testing::Test, public test::TPageTestBase {
protected:
  void SetUp() override {
    // One folder per test, named after the test, so files left by one test are not met by another.
    folder_ = test::TestFolder() / "pages" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
    page_ = std::make_unique<TBaseEditorFrame>();
    page_->MOXDocManager1().SetNewDocTitle("script1.pl");
  }
  void TearDown() override { page_.reset(); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  // A page showing a file just written with bytes, in Shift_JIS.
  std::string OpenFile(const char* name, const std::string& bytes) {
    const std::string path = PathOf(name);
    test::WriteWholeFile(path, bytes);
    // The code is set before opening because the bytes are decoded during Open. The result is
    // checked with EXPECT, since ASSERT cannot be used in a function that returns a value.
    page_->MOXDocManager1().SetCharCode(TCharCode::ccSJIS);
    EXPECT_TRUE(page_->MOXDocManager1().Open(path));
    return path;
  }
  void Type(const std::u16string& text) {
    // Inserts at the start of the first line, so typed text comes before what is there: "new "
    // typed into "old" gives "new old". The text goes straight into the view, and the modified
    // state is then brought up to date by hand.
    page_->MOXWindowEx1().GetView(3)->InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
    page_->MOXDocManager1().UpdateModified();
  }
  // Another program writes the file: new content and a later write time.
  static void ChangeOutside(const std::string& path, const std::string& bytes) {
    // The old time is read before the write and moved on by two seconds, so the change shows even
    // where file times are coarse or both writes fall in the same moment.
    const auto time = fs::last_write_time(path);
    test::WriteWholeFile(path, bytes);
    fs::last_write_time(path, time + std::chrono::seconds(2));
  }

  fs::path folder_;
  std::unique_ptr<TBaseEditorFrame> page_;
};

TEST(PageProgressTest, ScalesToTheBarAndTakesAnEmptyTotalAsNoProgress) {
  struct Case {
    int64_t Position, Total;
    int32_t Expected;
  };
  // The bar is 256 units long and fractions are dropped: 1 of 3 gives 256 / 3 = 85. A total of 0
  // gives 0 even at position 5, so nothing is divided by zero. The case of four thousand million
  // is beyond 32 bits and must still come out as full.
  for (const Case& c : {Case{0, 100, 0}, Case{50, 100, 128}, Case{100, 100, 256}, Case{1, 3, 85}, Case{5, 0, 0},
                        Case{0, 0, 0}, Case{4000000000LL, 4000000000LL, 256}})
    EXPECT_EQ(PageProgress(c.Position, c.Total), c.Expected) << c.Position << "/" << c.Total;
}

// The steps build on one page and one file, so their order matters. Each block queues the answers
// it expects to need, and Texts() then tells which questions were really put.
TEST_F(BaseEditorFrameTest, TheCloseQuestionFollowsTheStateOfThePageAndItsFile) {
  // Unnamed and clean: nothing to ask.
  {
    test::TQueuedAnswers answers({});
    EXPECT_TRUE(page_->QuerySave());
    EXPECT_TRUE(answers.Texts().empty());
  }
  const std::string path = OpenFile("a.pl", "old\n");
  {
    test::TQueuedAnswers answers({});
    EXPECT_TRUE(page_->QuerySave()) << "clean, and the file as read";
    EXPECT_TRUE(answers.Texts().empty());
  }
  ChangeOutside(path, "theirs\n");
  {
    test::TQueuedAnswers answers({Button::No});
    // The page itself is clean, but its file has become newer, so the question is about
    // overwriting. No lets the page close without saving.
    EXPECT_TRUE(page_->QuerySave());
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "\"" + path + "\"は他のアプリケーションにより更新されています。上書き保存しますか？");
  }
  // A missing file brings a question of its own although nothing was typed, because the text now
  // exists in the page alone.
  fs::remove(path);
  {
    test::TQueuedAnswers answers({Button::Cancel});
    EXPECT_FALSE(page_->QuerySave()) << "cancel keeps the window open";
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "\"" + path + "\"はファイルに保存されていません。保存しますか？");
  }
  // The file is still missing, but a modified page asks the question about modification instead.
  // The save writes the text as first read plus the typing; "theirs" was never loaded.
  Type(u"new ");
  {
    test::TQueuedAnswers answers({Button::Yes});
    EXPECT_TRUE(page_->QuerySave());
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "\"" + path + "\"は更新されています。保存しますか？");
    EXPECT_EQ(test::ReadWholeFile(path), "new old\n") << "yes saves";
  }
}

TEST_F(BaseEditorFrameTest, AChangedSaveCodeCountsAsAModificationAndIsWhatTheSaveWrites) {
  // The same character is 82 A0 in Shift_JIS and A4 A2 in EUC-JP, so the bytes on disk show which
  // code a save used.
  const std::string path = OpenFile("code.pl", "x\x82\xA0\n");
  TMOXDocManager& manager = page_->MOXDocManager1();
  EXPECT_FALSE(page_->IsModified());
  EXPECT_EQ(manager.GetTitle().find("(Modify)"), std::string::npos);
  // Only the code for the next save changes here; the text stays as it is, yet the page counts as
  // modified while that code differs from the one it was read in.
  page_->SetSaveCharCode(TCharCode::ccEUCJP);
  EXPECT_TRUE(page_->IsModified());
  EXPECT_NE(manager.GetTitle().find("(Modify)"), std::string::npos) << "the caption shows the change";
  page_->SetSaveCharCode(TCharCode::ccSJIS);
  EXPECT_FALSE(page_->IsModified()) << "the code it was read in again";
  EXPECT_EQ(manager.GetTitle().find("(Modify)"), std::string::npos);
  page_->SetSaveCharCode(TCharCode::ccEUCJP);
  {
    test::TQueuedAnswers answers({Button::Yes});
    EXPECT_TRUE(page_->QuerySave());
    EXPECT_EQ(answers.Texts().size(), 1u);
  }
  EXPECT_EQ(test::ReadWholeFile(path), "x\xA4\xA2\n");
  // The save makes the chosen code the page's own, so the two agree again and the modification is
  // gone without any further call.
  EXPECT_EQ(page_->MOXDocManager1().CharCode(), TCharCode::ccEUCJP);
  EXPECT_FALSE(page_->IsModified());
  EXPECT_EQ(manager.GetTitle().find("(Modify)"), std::string::npos) << "saved in the code chosen";
}

TEST_F(BaseEditorFrameTest, SavingAllLeavesAnUnchangedPageWhoseFileAnotherProgramWrote) {
  const std::string path = OpenFile("theirs.pl", "mine\n");
  ChangeOutside(path, "theirs\n");
  // With true, a clean page whose file has a newer time is passed over, and passing over counts as
  // success, so saving all can go on to the next page.
  EXPECT_TRUE(page_->Save(true));
  EXPECT_EQ(test::ReadWholeFile(path), "theirs\n") << "the other program's change is kept";

  // A deleted file is written again, and a changed page is always saved.
  fs::remove(path);
  EXPECT_TRUE(page_->Save(true));
  EXPECT_EQ(test::ReadWholeFile(path), "mine\n");
  ChangeOutside(path, "theirs\n");
  // Typing makes the page modified, and that outweighs the newer file: the same call that kept
  // "theirs" above now overwrites it.
  Type(u"more ");
  EXPECT_TRUE(page_->Save(true));
  EXPECT_EQ(test::ReadWholeFile(path), "more mine\n");
}

TEST_F(BaseEditorFrameTest, SaveAsRefusesANameOpenElsewhereAndAsksAgain) {
  const std::string taken = PathOf("taken.pl");
  const std::string free = PathOf("free.pl");
  // The first name offered by the dialog is open in another page. It must be refused with a
  // message, after which the dialog comes up again and yields the second name, hence two dialogs
  // and one message.
  Modules.Taken = {taken};
  Shell.SaveNames = {taken, free};
  Shell.ChosenCode = TCharCode::ccUTF8n;
  Type(u"text");
  test::TQueuedAnswers answers({Button::Ok});
  EXPECT_TRUE(page_->SaveAs());
  EXPECT_EQ(Shell.Dialogs, 2);
  ASSERT_EQ(answers.Texts().size(), 1u);
  EXPECT_EQ(answers.Texts()[0], "\"" + taken + "\"はすで使用されています。新しいファイル名を指定してください。");
  EXPECT_FALSE(fs::exists(taken));
  EXPECT_EQ(test::ReadWholeFile(free), "text");
  EXPECT_EQ(page_->GetFileName(), free);
  // The code picked in the dialog is taken over together with the name.
  EXPECT_EQ(page_->SaveCharCode(), TCharCode::ccUTF8n);
  EXPECT_EQ(Modules.Renamed, std::vector<std::string>{free}) << "the module follows the new name";
}

TEST_F(BaseEditorFrameTest, ACancelledSaveDialogSavesNothing) {
  Type(u"text");
  // No names are queued in the shell, which stands for a cancelled dialog. The page must stay
  // modified and the module must not be told of a new name.
  EXPECT_FALSE(page_->SaveAs());
  EXPECT_TRUE(page_->IsModified());
  EXPECT_TRUE(Modules.Renamed.empty());
}

TEST_F(BaseEditorFrameTest, AFileChangedOutsideIsReloadedOnlyWhenTheUserSaysYes) {
  const std::string path = OpenFile("reload.pl", "mine\n");
  {
    test::TQueuedAnswers answers({});
    EXPECT_TRUE(page_->CheckChangedOutside()) << "unchanged: nothing asked";
    EXPECT_TRUE(answers.Texts().empty());
  }
  ChangeOutside(path, "theirs\n");
  {
    test::TQueuedAnswers answers({Button::Cancel});
    // Cancel and No both leave the page as it is but differ in the result: Cancel gives false, so
    // the caller can stop, while No gives true. Neither settles the matter, as the question comes
    // again on the next check.
    EXPECT_FALSE(page_->CheckChangedOutside());
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "\"" + path + "\"は他のアプリケーションにより更新されています。読み込み直しますか？");
  }
  {
    test::TQueuedAnswers answers({Button::No});
    EXPECT_TRUE(page_->CheckChangedOutside());
  }
  EXPECT_EQ(Modules.Reopened, 0);
  {
    test::TQueuedAnswers answers({Button::Yes});
    EXPECT_TRUE(page_->CheckChangedOutside());
  }
  EXPECT_EQ(Modules.Reopened, 1);
  // The text "theirs" and the empty line after its final line break make two lines.
  EXPECT_EQ(page_->MOXWindowEx1().Doc().GetLineCount(), 2);
  // Reloading also takes over the file's new time; otherwise the next check would ask again.
  EXPECT_EQ(page_->MOXDocManager1().CheckFileTime(), TFileTimeCheck::Unchanged);
}

TEST_F(BaseEditorFrameTest, ALoadThatReplacedBytesOpensWriteProtectedWithAWarning) {
  // The answer has to be queued before the file is opened, because the warning comes up during the
  // load.
  test::TQueuedAnswers answers({Button::Ok});
  const std::string path = OpenFile("broken.pl", "ab\n\x80\x80x");
  EXPECT_TRUE(page_->IsWriteProtected());
  ASSERT_EQ(answers.Texts().size(), 1u);
  EXPECT_NE(answers.Texts()[0].find("SJIS"), std::string::npos);
  // Positions count from 1 over the whole file: a, b and the line break are bytes 1 to 3, so the
  // first byte that cannot be read is byte 4.
  EXPECT_NE(answers.Texts()[0].find("4バイト目"), std::string::npos);
}

TEST_F(BaseEditorFrameTest, ASaveThatWouldReplaceCharactersGoesAheadOnlyOnYes) {
  const std::string path = OpenFile("euro.pl", "old\n");
  // The euro sign goes in at column 3, after "old". It has no place in the page's Shift_JIS, so a
  // save can only write a question mark for it.
  page_->MOXWindowEx1().GetView(3)->InsertText({0, 3}, u"\u20AC", 1);
  page_->MOXDocManager1().UpdateModified();
  for (Button answer : {Button::No, Button::Cancel}) {
    test::TQueuedAnswers answers({answer});
    // Both refusals make the save fail before the file is touched, and the user is not told of a
    // failure, having chosen it.
    EXPECT_FALSE(page_->Save(false));
    EXPECT_EQ(answers.Texts().size(), 1u) << "the question only, no failure message";
    EXPECT_EQ(test::ReadWholeFile(path), "old\n");
  }
  test::TQueuedAnswers answers({Button::Yes});
  EXPECT_TRUE(page_->Save(false));
  EXPECT_EQ(test::ReadWholeFile(path), "old?\n");
}

TEST_F(BaseEditorFrameTest, AFailedSaveIsToldAndKeepsTheCodeThePageHad) {
  const std::string path = OpenFile("gone.pl", "x\n");
  fs::remove(path);
  fs::create_directory(path);  // a folder where the file was: the write fails
  page_->SetSaveCharCode(TCharCode::ccEUCJP);
  test::TQueuedAnswers answers({Button::Ok});
  EXPECT_FALSE(page_->Save(false));
  ASSERT_EQ(answers.Texts().size(), 1u);
  EXPECT_EQ(answers.Texts()[0], "\"" + path + "\"の保存に失敗しました。");
  // The page must not take over the new code until the write has succeeded. Had it done so here,
  // the chosen and the current code would agree and the unsaved change would no longer show.
  EXPECT_EQ(page_->MOXDocManager1().CharCode(), TCharCode::ccSJIS);
  EXPECT_TRUE(page_->IsModified()) << "the code change is still pending";
  EXPECT_TRUE(page_->MOXDocManager1().ShowModified()) << "and the caption still shows it";
}

}  // namespace
}  // namespace qm
