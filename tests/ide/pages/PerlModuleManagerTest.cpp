// The program's module manager with real pages and files: names made absolute and compared
// exactly, the reopen question, the code and protection of each open, reloads in the page's own
// code that keep the page when the file cannot be read, the recent-files history of closed
// files, the editor section of the desktop read and written back byte for byte, and damaged
// counts in that section, from a desktop file or from the registry.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalHistory.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/LogFrame.h"
#include "foundation/RegStore.h"
#include "ide/options/RegistryKeys.h"
#include "ide/pages/PerlModuleManager.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/ide/pages/PageTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Button = QMessageBox::StandardButton;

// "日本語" in Shift_JIS and in EUC-JP.
const std::string kSjisText = "\x93\xfa\x96\x7b\x8c\xea\r\n";
// Both constants decode to the same three characters, so tests can expect one text whichever file
// they open, and bytes read in the wrong code show up as a different first line.
const std::string kEucText = "\xc6\xfc\xcb\xdc\xb8\xec\r\n";

// Windows made by tag as a desktop restore asks, kept in the order made.
class TDesktopShell : public test::TStandInShell {
public:
  // The tag of the window the next page should go to; -1 accepts any window.
  int32_t Tag = -1;
  // An entry turns null when its window is deleted elsewhere and stays in the list, so the size
  // counts the windows ever made, not those still alive.
  std::vector<QPointer<TEditorWindow>> Made;

  int32_t TargetWindowTag() const override { return Tag; }
  void SetTargetWindowTag(int32_t tag) override { Tag = tag; }
  // Returns the oldest living window that matches the tag, or null. With Tag at -1 the first
  // living window matches whatever its own tag is.
  TEditorWindow* FindTargetEditorWindow() override {
    for (const auto& window : Made)
      if (window && (Tag == -1 || window->Tag() == Tag)) return window;
    return nullptr;
  }
  // Reuses a matching window and makes one only when none is found, so editors restored with tags
  // 0, 0 and 1 end up in two windows. A new window takes the current tag, which is how the next
  // search finds it.
  TEditorWindow* TargetEditorWindow() override {
    if (TEditorWindow* found = FindTargetEditorWindow()) return found;
    auto* window = new TEditorWindow();
    window->SetTag(Tag);
    window->resize(400, 300);
    Made.emplace_back(window);
    return window;
  }
  // Lists the living windows in the order made and passes over entries that have gone null.
  std::vector<TEditorWindow*> EditorWindows() override {
    std::vector<TEditorWindow*> windows;
    for (const auto& window : Made)
      if (window) windows.push_back(window);
    return windows;
  }
  // Deleting a null pointer does nothing, so windows already gone need no check.
  ~TDesktopShell() override {
    for (const auto& window : Made) delete window.data();
  }
};

class PerlModuleManagerTest : public testing::Test, public test::TPageTestBase {
protected:
  void SetUp() override {
    // The test's name is part of the path, so tests writing the same file name, such as a.pl, do
    // not overwrite each other's files.
    folder_ = test::TestFolder() / "modules" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
    // The history is a global that may already exist. It is made only when absent, and
    // ownsHistory_ remembers that so TearDown removes just what this fixture made.
    if (!OpenFileHistory) {
      OpenFileHistory = std::make_unique<TDocFileHistory>();
      ownsHistory_ = true;
    }
    // Cleared in both cases, because the tests count entries from zero.
    OpenFileHistory->Clear();
    SetPageShell(desktop_.get());
    SetPageModules(manager_.get());
  }
  void TearDown() override {
    // The windows take their pages with them while the manager still hears of it.
    desktop_.reset();
    manager_.reset();
    // The desktop shell is gone by now, but the base destructor still delivers deferred deletions
    // before it clears the shell pointer, so a living shell is put back for that time.
    SetPageShell(&Shell);
    if (ownsHistory_) OpenFileHistory.reset();
  }

  std::string Write(const char* name, const std::string& bytes) const {
    const std::string path = (folder_ / name).string();
    test::WriteWholeFile(path, bytes);
    return path;
  }
  static std::u16string FirstLine(TBaseEditorFrame& page) {
    TMOXDocument& document = page.MOXWindowEx1().Config().Kernel().Document();
    const TLineRecord* line = document.GetLine(0);
    return line && line->Text ? std::u16string(line->Text, line->Length) : std::u16string();
  }

  fs::path folder_;
  std::unique_ptr<TDesktopShell> desktop_ = std::make_unique<TDesktopShell>();
  std::unique_ptr<TPerlModuleManager> manager_ = std::make_unique<TPerlModuleManager>();
  bool ownsHistory_ = false;
};

TEST_F(PerlModuleManagerTest, NamesAreAbsolutePathsWithDotsResolvedAndCompareExactly) {
  const std::string path = Write("a.pl", "print 1;\n");
  Write("A.pl", "print 2;\n");
  // No folder named sub is created, so the name has to resolve to a.pl although one part of the
  // path does not exist.
  TBaseEditorFrame* page = manager_->OpenFile((folder_ / "sub" / ".." / "." / "a.pl").string());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(manager_->ModuleName(page) ? *manager_->ModuleName(page) : "", path);
  EXPECT_EQ(manager_->FindFile(path), page);
  // This name differs from the open one only in the case of a letter. It has to get a page of its
  // own, which is why two files were written with different contents.
  TBaseEditorFrame* upper = manager_->OpenFile((folder_ / "A.pl").string());
  EXPECT_NE(upper, page);
  EXPECT_EQ(manager_->ModuleCount(), 2);
  // Each went into a window.
  EXPECT_NE(page->Window(), nullptr);
  // The page passed in is the one asking: a name held by another page is taken, while a page's own
  // name is not.
  EXPECT_TRUE(manager_->NameTaken(path, *upper));
  EXPECT_FALSE(manager_->NameTaken(path, *page));
}

TEST_F(PerlModuleManagerTest, OpeningAnOpenFileAsksAndOnlyYesReadsItAgain) {
  const std::string path = Write("a.pl", "old\n");
  TBaseEditorFrame* page = manager_->OpenFile(path);
  ASSERT_NE(page, nullptr);
  test::WriteWholeFile(path, "new\n");
  {
    // The answers live only in this block, so the No given here cannot serve the second open
    // below.
    test::TQueuedAnswers answers({Button::No});
    EXPECT_EQ(manager_->OpenFile(path), page);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "\"" + path + "\"はすでに開かれています。開きなおしますか？");
  }
  EXPECT_EQ(FirstLine(*page), u"old");
  {
    // Yes reads the file into the existing page: the pointer stays the same, the text changes and
    // the module count stays at 1.
    test::TQueuedAnswers answers({Button::Yes});
    EXPECT_EQ(manager_->OpenFile(path), page);
  }
  EXPECT_EQ(FirstLine(*page), u"new");
  EXPECT_EQ(manager_->ModuleCount(), 1);
}

TEST_F(PerlModuleManagerTest, EachOpenTakesItsOwnCodeAndProtection) {
  const std::string euc = Write("euc.pl", kEucText);
  const std::string sjis = Write("sjis.pl", kSjisText);
  // The third argument asks for write protection; the second open below leaves out both the code
  // and the protection.
  TBaseEditorFrame* first = manager_->OpenFile(euc, TCharCode::ccEUCJP, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->MOXDocManager1().CharCode(), TCharCode::ccEUCJP);
  EXPECT_TRUE(first->IsWriteProtected());
  EXPECT_EQ(FirstLine(*first), u"日本語");
  // The next open neither inherits the code nor the protection.
  TBaseEditorFrame* second = manager_->OpenFile(sjis);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->MOXDocManager1().CharCode(), TCharCode::ccSJIS);
  EXPECT_FALSE(second->IsWriteProtected());
  EXPECT_EQ(FirstLine(*second), u"日本語");
}

TEST_F(PerlModuleManagerTest, AReloadReadsInThePagesOwnCodeAndAFailedOneKeepsThePage) {
  const std::string path = Write("euc.pl", kEucText);
  TBaseEditorFrame* page = manager_->OpenFile(path, TCharCode::ccEUCJP);
  ASSERT_NE(page, nullptr);
  // Another open chose a different code meanwhile; the reload stays in EUC-JP.
  Write("other.pl", kSjisText);
  manager_->OpenFile((folder_ / "other.pl").string(), TCharCode::ccSJIS);
  test::WriteWholeFile(path, "\xa4\xa2\r\n");  // "あ"
  // The new bytes are also EUC-JP, so the first line matches only if the reload used the page's
  // code and not the Shift_JIS of the open just before.
  EXPECT_EQ(manager_->ReopenFile(path), page);
  EXPECT_EQ(page->MOXDocManager1().CharCode(), TCharCode::ccEUCJP);
  EXPECT_EQ(FirstLine(*page), u"あ");

  fs::remove(path);
  // Turns null if the failed reload deletes the page, which lets the test check that before it
  // uses the raw pointer again.
  QPointer<TBaseEditorFrame> kept(page);
  {
    test::TQueuedAnswers answers({Button::Ok});
    EXPECT_FALSE(manager_->ReopenPage(*page));
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "\"" + path + "\"のオープンに失敗しました。");
  }
  ASSERT_TRUE(kept);
  EXPECT_EQ(manager_->FindFile(path), page);
  EXPECT_EQ(FirstLine(*page), u"あ");
}

TEST_F(PerlModuleManagerTest, AWindowCheckingItsPagesKeepsOneWhoseReloadFailedAndGoesOnToTheNext) {
  const std::string first = Write("first.pl", "mine 1\r\n");
  const std::string second = Write("second.pl", "mine 2\r\n");
  TBaseEditorFrame* a = manager_->OpenFile(first);
  TBaseEditorFrame* b = manager_->OpenFile(second);
  ASSERT_TRUE(a && b);
  TEditorWindow* window = a->Window();
  ASSERT_EQ(b->Window(), window);
  // Other programs change both: the first file becomes a folder that cannot be read as text.
  const auto later = fs::last_write_time(second) + std::chrono::seconds(2);
  fs::remove(first);
  // A folder of the same name still exists and has a time that can be compared, so the change is
  // noticed, but opening it as a file fails.
  fs::create_directory(first);
  fs::last_write_time(first, later);
  test::WriteWholeFile(second, "theirs 2\r\n");
  fs::last_write_time(second, later);

  QPointer<TBaseEditorFrame> keptA(a);
  QPointer<TBaseEditorFrame> keptB(b);
  {
    // Given in the order the walk asks: Yes to reload the first file, Ok on the message that it
    // failed, Yes to reload the second. A walk that stopped at the failure would show two texts,
    // not three.
    test::TQueuedAnswers answers({Button::Yes, Button::Ok, Button::Yes});
    window->CheckChangedOutside();
    ASSERT_EQ(answers.Texts().size(), 3u);
    EXPECT_EQ(answers.Texts()[1], "\"" + first + "\"のオープンに失敗しました。");
  }
  ASSERT_TRUE(keptA && keptB);
  EXPECT_EQ(window->PageCount(), 2);
  EXPECT_EQ(manager_->FindFile(first), a);
  EXPECT_EQ(FirstLine(*a), u"mine 1") << "the page keeps its text";
  EXPECT_EQ(FirstLine(*b), u"theirs 2") << "the walk went on to the next page";
}

TEST_F(PerlModuleManagerTest, FilesOpenedTogetherInOneChosenCodeAllTakeIt) {
  // Every one is read and kept in the code chosen, whatever detection would make of it.
  struct Row {
    const char* name;
    std::string bytes;
    std::u16string text;
  };
  // The third row is plain ASCII, so its bytes say nothing of EUC-JP; the code expected for it can
  // come only from the argument.
  const Row rows[] = {{"one.pl", kEucText, u"日本語"},
                      {"two.pl", "\xa4\xa2\xa4\xa4\r\n", u"あい"},
                      {"three.pl", "print 3;\r\n", u"print 3;"}};
  std::vector<TBaseEditorFrame*> pages;
  for (const Row& row : rows) pages.push_back(manager_->OpenFile(Write(row.name, row.bytes), TCharCode::ccEUCJP));
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    ASSERT_NE(pages[i], nullptr);
    EXPECT_EQ(pages[i]->MOXDocManager1().CharCode(), TCharCode::ccEUCJP);
    // The save code is checked apart from the code read in, since a page that kept only the latter
    // would write the file back in another code.
    EXPECT_EQ(pages[i]->SaveCharCode(), TCharCode::ccEUCJP);
    EXPECT_EQ(FirstLine(*pages[i]), rows[i].text);
    EXPECT_FALSE(pages[i]->IsModified());
  }
}

TEST_F(PerlModuleManagerTest, TheHistoryListsClosedFilesWithTheirCodeNeverOpenOnes) {
  const std::string path = Write("euc.pl", kEucText);
  TBaseEditorFrame* page = manager_->OpenFile(path, TCharCode::ccEUCJP);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(OpenFileHistory->Count(), 0);
  // Closing the page moves its name from the manager to the history, together with the code it was
  // read in.
  delete page;
  EXPECT_EQ(manager_->ModuleCount(), 0);
  ASSERT_EQ(OpenFileHistory->Count(), 1);
  EXPECT_EQ(OpenFileHistory->Items(0).FileName, path);
  EXPECT_EQ(OpenFileHistory->Items(0).CharCode, TCharCode::ccEUCJP);
  // Opening the file again takes its entry out of the history, so the count returns to 0.
  ASSERT_NE(manager_->OpenFile(path), nullptr);
  EXPECT_EQ(OpenFileHistory->Count(), 0);
}

TEST_F(PerlModuleManagerTest, NewFilesAndOutputPagesAreNumberedByTheirKind) {
  TBaseEditorFrame* first = manager_->NewFile();
  TBaseEditorFrame* second = manager_->NewFile();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(*manager_->ModuleName(first), "script1.pl");
  EXPECT_EQ(*manager_->ModuleName(second), "script2.pl");
  EXPECT_EQ(first->GetFileName(), "script1.pl");
  // Output pages have a count of their own: after script1.pl and script2.pl the first one is still
  // number 1.
  TBaseEditorFrame* output = manager_->NewLog();
  ASSERT_NE(dynamic_cast<TLogFrame*>(output), nullptr);
  EXPECT_EQ(*manager_->ModuleName(output), "Output1");
  // Saved under a name, the page is registered under it.
  const std::string path = (folder_ / "saved.pl").string();
  manager_->RenamePage(*first, path);
  EXPECT_EQ(manager_->FindFile(path), first);
}

TEST_F(PerlModuleManagerTest, AMessageMarkFollowsEditsAndAJumpPutsTheCaretOnTheLine) {
  const std::string path = Write("m.pl", "one\r\ntwo\r\nthree\r\n");
  TBaseEditorFrame* page = manager_->OpenFile(path);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(manager_->IsOpen(path));
  // The text ends with a line break, so the empty line after it counts too: three lines of text
  // make 4.
  EXPECT_EQ(manager_->LineCount(path), 4);
  // Lines here are counted from 1, while the caret's Index and the jump line's Row below are
  // counted from 0.
  const std::unique_ptr<TMessageLineMark> mark = manager_->MarkLine(path, 3);
  EXPECT_EQ(mark->Line(), 3);
  const std::u16string added = u"zero\r\n";
  // One whole line goes in at the very start, which pushes the marked line "three" from 3 to 4.
  page->MOXWindowEx1().GetView(3)->InsertText({0, 0}, added.data(), static_cast<int32_t>(added.size()));
  EXPECT_EQ(mark->Line(), 4);
  manager_->ShowLine(path, 4);
  EXPECT_EQ(page->MOXWindowEx1().GetActiveView()->Controler().Caret().Index, 3);
  EXPECT_EQ(JumpLine().Page, page) << "the line reached is marked";
  EXPECT_EQ(JumpLine().Row, 3);
  delete page;
  EXPECT_EQ(JumpLine().Page, nullptr);
  // The mark outlives its page and then answers 0, which is no line since lines start at 1.
  EXPECT_EQ(mark->Line(), 0);
  EXPECT_FALSE(manager_->IsOpen(path));
  // Marking a line in a file that is not open still returns a mark object, not null, so its Line
  // can be asked without a check.
  EXPECT_EQ(manager_->MarkLine(path, 1)->Line(), 0);
}

// Two windows, four panes each, a code 0 opening as Shift_JIS, a tab index out of range; the
// file lists the values in name order.
std::string GoldenDesktop() {
  // A map sorts by name, so the order of the add calls below does not matter to the text produced.
  std::map<std::string, std::string> values;
  const auto add = [&values](const std::string& name, const std::string& value) { values[name] = value; };
  const auto editor = [&](int i, int window, const char* file, int code, bool protect) {
    const std::string key = "Editor" + std::to_string(i);
    add(key, std::to_string(window));
    add(key + ".FileName", file);
    for (int j = 0; j < 4; ++j) {
      add(key + ".TopIndex" + std::to_string(j), "0");
      add(key + ".LinePosIndex" + std::to_string(j), std::to_string(j));
      add(key + ".LinePosOffset" + std::to_string(j), std::to_string(j % 2));
    }
    add(key + ".CharCode", std::to_string(code));
    add(key + ".WriteProtect", protect ? "1" : "0");
  };
  editor(0, 0, "./a.pl", 0, false);
  editor(1, 0, "./b.pl", 3, true);
  add("Window0.TabIndex", "1");
  add("Window0.Left", "10");
  add("Window0.Top", "20");
  add("Window0.Right", "410");
  add("Window0.Bottom", "320");
  editor(2, 1, "./c.pl", 6, false);
  // Window 1 holds a single page, so 0 is its only valid tab.
  add("Window1.TabIndex", "7");
  add("Window1.Left", "30");
  add("Window1.Top", "40");
  add("Window1.Right", "430");
  add("Window1.Bottom", "340");
  // Despite its name, EditorCount holds the number of windows, here 2, and Count the number of
  // editors, here 3.
  add("EditorCount", "2");
  add("Count", "3");
  std::string text = "[Editor Window]\r\n";
  for (const auto& [name, value] : values) text += name + "=" + value + "\r\n";
  return text + "\r\n";
}

TEST_F(PerlModuleManagerTest, TheEditorSectionOfTheDesktopReadsAndWritesBackByteForByte) {
  const std::string lines = "one\r\ntwo\r\nthree\r\nfour\r\n";
  Write("a.pl", "\x93\xfa\r\n" + lines);
  Write("b.pl", "\xc6\xfc\r\n" + lines);
  Write("c.pl", lines);
  const fs::path desktop = folder_ / "golden.dsk";
  test::WriteWholeFile(desktop, GoldenDesktop());

  manager_->LoadFromFile(desktop);
  EXPECT_FALSE(manager_->LoadingDesktop());
  // Restoring sets the tag for the windows it needs. Left at the last one, it would steer files
  // opened later into that window.
  EXPECT_EQ(desktop_->Tag, -1);
  ASSERT_EQ(manager_->ModuleCount(), 3);
  TBaseEditorFrame* a = manager_->FindFile((folder_ / "a.pl").string());
  TBaseEditorFrame* b = manager_->FindFile((folder_ / "b.pl").string());
  TBaseEditorFrame* c = manager_->FindFile((folder_ / "c.pl").string());
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->MOXDocManager1().CharCode(), TCharCode::ccSJIS);
  EXPECT_EQ(FirstLine(*a), u"日");
  EXPECT_EQ(b->MOXDocManager1().CharCode(), TCharCode::ccEUCJP);
  EXPECT_TRUE(b->IsWriteProtected());
  EXPECT_EQ(a->Window(), b->Window());
  EXPECT_NE(a->Window(), c->Window());
  // Tab index 1 is the second page of window 0, which is b.
  EXPECT_EQ(a->Window()->ActiveFrame(), b);
  EXPECT_EQ(c->Window()->ActiveFrame(), c);

  // The windows stand where the desktop put them (the stand-in shell places them itself).
  desktop_->Made[0]->setGeometry(10, 20, 400, 300);
  desktop_->Made[1]->setGeometry(30, 40, 400, 300);
  const fs::path back = folder_ / "back.dsk";
  manager_->SaveToFile(back);
  std::string expected = GoldenDesktop();
  // Written back, code 0 reads as the Shift_JIS it opened in and the stray tab as the one shown.
  expected.replace(expected.find("Editor0.CharCode=0"), 18, "Editor0.CharCode=1");
  expected.replace(expected.find("Window1.TabIndex=7"), 18, "Window1.TabIndex=0");
  EXPECT_EQ(test::ReadWholeFile(back), expected);
}

TEST_F(PerlModuleManagerTest, ADesktopValueOutOfRangeIsClampedAndAnUnreadableEditorSkippedAlone) {
  Write("a.pl", "one\r\ntwo\r\n");
  Write("b.pl", "x\r\n");
  const fs::path desktop = folder_ / "odd.dsk";
  // Three editors are written under a count of 5. The first has a code, line and offset out of
  // range, the second a window that is no number, and the third a file that was never created.
  test::WriteWholeFile(desktop,
                       "[Editor Window]\r\n"
                       "Editor0=0\r\nEditor0.FileName=./a.pl\r\nEditor0.CharCode=99\r\n"
                       "Editor0.LinePosIndex3=500\r\nEditor0.LinePosOffset3=-7\r\nEditor0.TopIndex3=900\r\n"
                       "Editor1=zero\r\nEditor1.FileName=./b.pl\r\n"
                       "Editor2=0\r\nEditor2.FileName=./missing-not-asked.pl\r\n"
                       "Count=5\r\n\r\n");
  {
    // Replies kept ready for the load; the test does not check how many of them are used.
    test::TQueuedAnswers answers({Button::No, Button::Ok});
    manager_->LoadFromFile(desktop);
  }
  ASSERT_EQ(manager_->ModuleCount(), 1);
  TBaseEditorFrame* a = manager_->FindFile((folder_ / "a.pl").string());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MOXDocManager1().CharCode(), TCharCode::ccSJIS);
  const TLinePosition caret = a->MOXWindowEx1().GetView(3)->Controler().Caret();
  EXPECT_EQ(caret.Index, a->MOXWindowEx1().Config().Kernel().Document().LineCount() - 1);
  EXPECT_EQ(caret.Offset, 0);
}

// Counts of two thousand million editors and windows with one of each written: the load walks
// what the section holds, not the count, and restores the editor and its tab.
TEST_F(PerlModuleManagerTest, ADamagedDesktopCountLoadsWhatIsWrittenFromAFileAndFromTheRegistry) {
  const std::string a = Write("a.pl", "one\r\n");
  const std::string b = Write("b.pl", "two\r\n");
  // 2147483647 is the largest 32-bit signed integer, so a loop trusting it would run for a very
  // long time, and adding one to it would overflow. Both editors name window 0.
  const std::vector<std::pair<std::string, std::string>> values{
      {"Count", "2147483647"},   {"EditorCount", "2147483647"}, {"Editor0", "0"},
      {"Editor0.FileName", a},   {"Editor1", "0"},             {"Editor1.FileName", b},
      {"Window0.TabIndex", "0"},
  };
  struct TDamagedDesktop {
    const char* where;
    std::function<void(TPerlModuleManager&)> load;
  };
  const std::vector<TDamagedDesktop> rows{
      {"desktop file",
       [&](TPerlModuleManager& manager) {
         std::string text = "[Editor Window]\r\n";
         for (const auto& [name, value] : values) text += name + "=" + value + "\r\n";
         const fs::path desktop = folder_ / "damaged.dsk";
         test::WriteWholeFile(desktop, text);
         manager.LoadFromFile(desktop);
       }},
      {"registry",
       [&](TPerlModuleManager& manager) {
         {
           // The block ends the writer before the load begins, and Commit comes first, so the
           // section is complete when it is read.
           TRegStoreWriter writer(HKEY_CURRENT_USER, kDesktopRegistryKey);
           writer.OpenSection("Editor Window");
           for (const auto& [name, value] : values) {
             // File names are stored as strings and all other values as integers. The name alone
             // decides which, so a new text value added to the list needs its own case here or
             // std::stoi throws.
             if (name.find("FileName") != std::string::npos)
               writer.WriteString(name, value);
             else
               writer.WriteInteger(name, std::stoi(value));
           }
           writer.Commit();
         }
         manager.LoadFromRegistry(kDesktopRegistryKey);
       }},
  };
  for (const TDamagedDesktop& row : rows) {
    SCOPED_TRACE(row.where);
    // Replacing the shell deletes the windows of the row before, along with their pages. The
    // manager is shared by both rows, so the count of 2 below holds only if those pages are gone.
    desktop_ = std::make_unique<TDesktopShell>();
    SetPageShell(desktop_.get());
    row.load(*manager_);
    EXPECT_EQ(desktop_->Tag, -1);
    ASSERT_EQ(manager_->ModuleCount(), 2);
    TBaseEditorFrame* first = manager_->FindFile(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Window()->ActiveFrame(), first);
    // Both editors carry window number 0, so a single window is made for them however large the
    // stored window count is.
    ASSERT_EQ(desktop_->Made.size(), 1u);
  }
}

}  // namespace
}  // namespace qm
