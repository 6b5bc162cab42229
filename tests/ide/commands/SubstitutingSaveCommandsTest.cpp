// Every command that writes pages asks before it writes "?" over a file: the page's load read
// bytes its code cannot read as "?", or its code cannot hold a character typed. No keeps the
// file's bytes. Saving all leaves an unchanged page's file untouched, bytes and time.
#include <gtest/gtest.h>

#include <QMessageBox>

#include <chrono>
#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/window/MOXWindowEx.h"
#include "editor/control/MOXView.h"
#include "ide/GlobalObjects.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/project/ProjectWindow.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using Button = QMessageBox::StandardButton;

// Two bytes Shift_JIS cannot read, each read as "?".
const std::string kLossyBytes = "ab\n\x80\x80x\n";
// Each saving path is run with two kinds of page, and the message boxes are answered from a queue
// that also records their texts. A test writes a script, opens it as Shift_JIS, edits it, queues
// the answers and runs the command by name; then it compares the questions and the bytes on disk.
// The queue has to exist before the command runs, as the questions come up inside it. This content
// loads without any substitute, so on such a page only the typed character can raise the question.
const std::string kPlainBytes = "old\n";

// The question words the two kinds differently: places in the file for a lossy load, characters
// for what was typed.
enum class TPageKind {
  LossyLoad,        // read with substitutes, then edited with its protection off
  WouldSubstitute,  // a character typed that Shift_JIS cannot hold
};

// A path is a command plus the state it starts from. "SaveAll" and "ProjectSave" run the same
// command and differ only in the open project.
struct TSavePath {
  const char* name;
  const char* command;
  bool withProject;
  // The questions before the one about "?": each answered Yes.
  int questionsBefore;
};

struct TSaveRow {
  TSavePath path;
  TPageKind kind;
};

// Gives names such as "Save_LossyLoad". GoogleTest needs them unique and made of letters, digits
// and underscores.
std::string RowName(const TSaveRow& row) {
  return std::string(row.path.name) + (row.kind == TPageKind::LossyLoad ? "_LossyLoad" : "_WouldSubstitute");
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSaveRow; without it a failing row is printed as raw bytes.
void PrintTo(const TSaveRow& row, std::ostream* out) { *out << RowName(row); }

class SubstitutingSaveCommands : public DebugCommandWindow {
protected:
  TPerlModuleManager& Modules() const { return Form().EditorPlumbing()->Modules(); }
  TProjectWindow& Project() const {
    return *dynamic_cast<TProjectWindow*>(Form().ToolWindow(TToolWindowKind::Project));
  }
  // A project listing the file, written beside it and opened.
  void OpenProjectOf(const std::string& path) {
    // Written into the script's own folder because the entry is relative, as in
    // "File0=./lossy.pl".
    const fs::path project = fs::path(path).parent_path() / "lossy.qnp";
    WriteWholeFile(project, "[Files]\nCount=1\nFile0=./" + fs::path(path).filename().string() + "\n");
    Project().OpenProject(project.string());
    ASSERT_TRUE(Project().IsProjectOpen());
  }
  // The file opened as Shift_JIS; the warning of a lossy load is acknowledged.
  TBaseEditorFrame* OpenShiftJis(const std::string& path) {
    // The queue ends with this function, so its Ok does not stay behind for a later question. A
    // file that loads cleanly leaves it unused.
    TQueuedAnswers answers({Button::Ok});
    TBaseEditorFrame* page = Modules().OpenFile(path, TCharCode::ccSJIS);
    // The commands run afterwards act on the focused page.
    if (page) Focus(*page);
    return page;
  }
  static void Type(TBaseEditorFrame& page, const std::u16string& text, TLinePosition at) {
    // The text goes straight into the view, without key events, and its length counts UTF-16
    // units. That is why the modified state is brought up to date by hand in the next step.
    page.MOXWindowEx1().GetView(3)->InsertText(at, text.data(), static_cast<int32_t>(text.size()));
    page.MOXDocManager1().UpdateModified();
  }
};

class SubstitutingSaveEveryPath : public SubstitutingSaveCommands, public testing::WithParamInterface<TSaveRow> {};

TEST_P(SubstitutingSaveEveryPath, AsksAndNoKeepsTheFileAsItWas) {
  const TSaveRow& row = GetParam();
  const bool lossy = row.kind == TPageKind::LossyLoad;
  const std::string bytes = lossy ? kLossyBytes : kPlainBytes;
  const std::string path = WriteScript(lossy ? "lossy.pl" : "euro.pl", bytes);
  if (row.path.withProject) OpenProjectOf(path);
  TBaseEditorFrame* page = OpenShiftJis(path);
  ASSERT_NE(page, nullptr);
  // A page loaded with substitutes starts write-protected, a plain one does not.
  ASSERT_EQ(page->IsWriteProtected(), lossy);
  page->SetWriteProtect(false);
  if (lossy)
    Type(*page, u"new ", {0, 0});
  else
    Type(*page, u"\u20AC", {0, 3});
  ASSERT_TRUE(page->IsModified());
  // Turns null if the command deletes the page, so the test can stop before it uses a dangling
  // pointer.
  const QPointer<TBaseEditorFrame> alive(page);

  // For "QuitQuestion" the queue is Yes, No: yes to saving, no to writing "?". For "Save" it is No
  // alone.
  std::deque<Button> buttons(static_cast<size_t>(row.path.questionsBefore), Button::Yes);
  buttons.push_back(Button::No);
  TQueuedAnswers answers(buttons);
  Run(row.path.command);

  // Equal counts show that no question was missing or extra. They also make back() valid, as at
  // least the No was queued.
  ASSERT_EQ(answers.Texts().size(), buttons.size());
  const std::string& question = answers.Texts().back();
  EXPECT_NE(question.find("\"" + path + "\""), std::string::npos) << question;
  EXPECT_NE(question.find("SJIS"), std::string::npos) << question;
  // The two 0x80 bytes count as two places, the euro sign as one character. The "new " typed into
  // the lossy page adds nothing to the count.
  EXPECT_NE(question.find(lossy ? "2箇所" : "1個"), std::string::npos) << question;
  EXPECT_EQ(ReadWholeFile(path), bytes);
  ASSERT_TRUE(alive) << "a page whose save was declined stays open";
  EXPECT_TRUE(page->IsModified());
}

// The paths with one question before are those that close something: they ask about saving first.
// Names must differ, since they become test names.
constexpr TSavePath kSavePaths[] = {
    {"Save", "File_Save", false, 0},
    {"SaveAll", "File_SaveAll", false, 0},
    {"ProjectSave", "File_SaveAll", true, 0},
    {"ProjectClose", "File_CloseAll", true, 1},
    {"BeforeARun", "Debug_Run", false, 0},
    {"BeforeACheck", "Debug_Check", false, 0},
    {"BeforeCheckingTheTarget", "Debug_CheckTarget", false, 0},
    {"CloseQuestion", "File_Close", false, 1},
    {"ClosePageQuestion", "Editor_ClosePage", false, 1},
    {"QuitQuestion", "File_Exit", false, 1},
};

// Ten paths with two kinds each give 20 rows.
std::vector<TSaveRow> SaveRows() {
  std::vector<TSaveRow> rows;
  for (const TSavePath& path : kSavePaths)
    for (TPageKind kind : {TPageKind::LossyLoad, TPageKind::WouldSubstitute}) rows.push_back({path, kind});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EachPath, SubstitutingSaveEveryPath, testing::ValuesIn(SaveRows()),
                         [](const testing::TestParamInfo<TSaveRow>& info) { return RowName(info.param); });

// The page is not edited here: saving it asks all the same, because the load alone put "?" in
// place of bytes.
TEST_F(SubstitutingSaveCommands, YesWritesTheSubstitutesOnceAndTheNextSaveAsksNothing) {
  const std::string path = WriteScript("lossy.pl", kLossyBytes);
  TBaseEditorFrame* page = OpenShiftJis(path);
  ASSERT_NE(page, nullptr);
  {
    // The block ends this queue before the second save gets its own.
    TQueuedAnswers answers({Button::Yes});
    Run("File_Save");
    EXPECT_EQ(answers.Texts().size(), 1u);
  }
  // Each 0x80 byte has become one "?"; the rest is as it was.
  EXPECT_EQ(ReadWholeFile(path), "ab\n??x\n");
  // With nothing queued, a question would still show up in the recorded texts.
  TQueuedAnswers answers({});
  Run("File_Save");
  EXPECT_TRUE(answers.Texts().empty()) << "the file holds what the page shows";
}

// An unchanged lossy page beside a changed one that makes saving all possible.
class UnchangedPageSaveAll : public SubstitutingSaveCommands, public testing::WithParamInterface<bool> {};

TEST_P(UnchangedPageSaveAll, LeavesItsFileBytesAndTimeUntouched) {
  const std::string lossy = WriteScript("lossy.pl", kLossyBytes);
  const std::string other = WriteScript("other.pl", kPlainBytes);
  // Set back by a day, so that a rewrite shows even where file times are coarse.
  const fs::file_time_type written = fs::last_write_time(lossy) - std::chrono::hours(24);
  // Done before the page is opened, so the page loads a file that already has the old time.
  fs::last_write_time(lossy, written);
  // The project lists only the lossy file; the changed page lies outside it and must be saved in
  // both cases.
  if (GetParam()) OpenProjectOf(lossy);
  ASSERT_NE(OpenShiftJis(lossy), nullptr);
  TBaseEditorFrame* changed = OpenShiftJis(other);
  ASSERT_NE(changed, nullptr);
  Type(*changed, u"new ", {0, 0});

  TQueuedAnswers answers({});
  ASSERT_TRUE(Run("File_SaveAll"));
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(ReadWholeFile(other), "new old\n");
  EXPECT_EQ(ReadWholeFile(lossy), kLossyBytes);
  EXPECT_EQ(fs::last_write_time(lossy), written);
}

// Bool() gives false and true, which become "SaveAll" and "ProjectSave".
INSTANTIATE_TEST_SUITE_P(WithAndWithoutAProject, UnchangedPageSaveAll, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ProjectSave" : "SaveAll");
                         });

}  // namespace
}  // namespace qm::test
