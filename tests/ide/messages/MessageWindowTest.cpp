// The message window over stand-in source pages: marks that follow edits, jumps to open and
// closed files and to lines that are gone, clearing one kind, the commands' states, the text of
// Shift_JIS lines, saving, the keys, and its place in the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "ide/mainform/MainWindowCreation.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/messages/MessageWindow.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "ui/LtAction.h"

namespace qm {
namespace {

// Source pages in memory: a file is open with a number of lines; inserting lines moves the marks
// below, as the editor's markers do.
class TFakePages : public TMessagePages {
public:
  // The state is shared by the mark handed to the window and the table of the pages. It therefore
  // outlives the mark, and a test can still see that the mark was destroyed.
  struct TMarkState {
    int32_t line;
    bool alive = true;
  };
  class TFakeMark : public TMessageLineMark {
  public:
    explicit TFakeMark(std::shared_ptr<TMarkState> state) : state_(std::move(state)) {}
    ~TFakeMark() override { state_->alive = false; }
    int32_t Line() const override { return state_->line; }

  private:
    std::shared_ptr<TMarkState> state_;
  };

  std::map<std::string, int32_t> open;        // file -> line count
  std::map<std::string, int32_t> onDisk;      // files Open can open
  std::vector<std::string> calls;
  // A file can have several marks, and entries stay here after their mark has died, so the size of
  // the table says nothing about the live ones.
  std::multimap<std::string, std::shared_ptr<TMarkState>> marks;

  bool IsOpen(const std::string& fileName) override { return open.count(fileName) > 0; }
  // The attempt is logged even when it fails. Only a file listed in onDisk opens, and from then on
  // IsOpen is true and LineCount gives its number of lines.
  bool Open(const std::string& fileName) override {
    calls.push_back("Open " + fileName);
    if (!onDisk.count(fileName)) return false;
    open[fileName] = onDisk[fileName];
    return true;
  }
  int32_t LineCount(const std::string& fileName) override { return open.at(fileName); }
  std::unique_ptr<TMessageLineMark> MarkLine(const std::string& fileName, int32_t line) override {
    // Lines count from 1, and the window has to compare the line with LineCount before it asks for
    // a mark. A file that is not open makes at() throw.
    EXPECT_TRUE(line >= 1 && line <= open.at(fileName));
    auto state = std::make_shared<TMarkState>(TMarkState{line});
    marks.emplace(fileName, state);
    return std::make_unique<TFakeMark>(state);
  }
  void ShowLine(const std::string& fileName, int32_t line) override {
    calls.push_back("Show " + fileName + " " + std::to_string(line));
  }
  void InsertLines(const std::string& fileName, int32_t at, int32_t count) {
    open[fileName] += count;
    for (auto [it, end] = marks.equal_range(fileName); it != end; ++it) {
      if (it->second->line >= at) it->second->line += count;
    }
  }
  // Counts the marks the window still owns, as each one clears its alive flag in its destructor.
  int32_t LiveMarks() const {
    int32_t live = 0;
    for (const auto& mark : marks) live += mark.second->alive ? 1 : 0;
    return live;
  }
};

class MessageWindowTest : public testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<TMessageWindow>();
    window->SetPages(&pages);
    window->SetWorkDir("/work/scripts");
    // Both callbacks collect their text in place of a message box, so a test can count the reports
    // and compare their wording.
    window->ShowInformation = [this](const std::string& text) { informed.push_back(text); };
    window->ShowError = [this](const std::string& text) { errors.push_back(text); };
  }
  // The window goes first, while the pages that its marks and calls refer to and the lists its
  // callbacks fill still exist.
  void TearDown() override { window.reset(); }

  // Finds an action of the window by its name. A missing one fails the test and then throws, since
  // a returned reference cannot stand for "not found". The cast relies on the actions of this
  // window being TLtAction objects.
  TLtAction& Command(const std::string& name) {
    for (int i = 0; i < window->Actions().ActionCount(); ++i) {
      if (window->Actions().Action(i)->Name() == name) return *static_cast<TLtAction*>(window->Actions().Action(i));
    }
    ADD_FAILURE() << name << " is missing";
    throw std::logic_error(name);
  }
  // Runs the action's Update first, so the answer reflects the list and the selection as they are
  // now and not at the last refresh.
  bool Enabled(const std::string& name) {
    TLtAction& action = Command(name);
    action.Update();
    return action.Enabled();
  }

  TFakePages pages;
  std::unique_ptr<TMessageWindow> window;
  std::vector<std::string> informed;
  std::vector<std::string> errors;
};

TEST_F(MessageWindowTest, AMarkFollowsEditsAboveItAndTheJumpLandsOnTheMovedLine) {
  pages.open["/work/scripts/a.pl"] = 20;
  window->AddCheckMessage("syntax error at a.pl line 12, near \"}\"");
  ASSERT_EQ(window->Count(), 1);
  // The message names the file relative to the script's folder; the window completes it with the
  // work directory. The name must match the key in the pages exactly, or the file would count as
  // closed and get no mark.
  EXPECT_EQ(window->FileName(0), "/work/scripts/a.pl");
  EXPECT_EQ(window->Line(0), 12);
  EXPECT_TRUE(window->HasMark(0));
  pages.InsertLines("/work/scripts/a.pl", 3, 4);
  window->Select(0);
  window->JumpToMessage();
  EXPECT_EQ(pages.calls, std::vector<std::string>{"Show /work/scripts/a.pl 16"});
}

TEST_F(MessageWindowTest, AMessageForAClosedFileOpensItAndMarksItThen) {
  pages.onDisk["/work/scripts/lib/B.pm"] = 40;
  window->AddCheckMessage("Global symbol \"$x\" requires explicit package name at lib/B.pm line 30.");
  // Adding a message does not open its file. The mark is missing until the jump has opened the
  // file and knows its lines.
  EXPECT_FALSE(window->HasMark(0));
  window->Select(0);
  window->JumpToMessage();
  EXPECT_TRUE(window->HasMark(0));
  EXPECT_EQ(pages.calls, (std::vector<std::string>{"Open /work/scripts/lib/B.pm", "Show /work/scripts/lib/B.pm 30"}));
  // The mark made on the jump follows the edits too.
  pages.InsertLines("/work/scripts/lib/B.pm", 1, 2);
  window->JumpToMessage();
  EXPECT_EQ(pages.calls.back(), "Show /work/scripts/lib/B.pm 32");
  EXPECT_TRUE(informed.empty());
}

TEST_F(MessageWindowTest, ALineBeyondTheDocumentIsReportedAndNothingIsShown) {
  pages.open["/work/scripts/a.pl"] = 5;
  window->AddErrorOutput("Died at a.pl line 99.", TCharCode::ccSJIS);
  EXPECT_FALSE(window->HasMark(0));
  window->Select(0);
  window->JumpToMessage();
  EXPECT_EQ(informed, std::vector<std::string>{"\"/work/scripts/a.pl\"の99行目が見つかりません。"});
  EXPECT_TRUE(pages.calls.empty());
  // A file that cannot be opened: the pages told the user; nothing more happens.
  window->AddErrorOutput("Died at gone.pl line 1.", TCharCode::ccSJIS);
  window->Select(1);
  window->JumpToMessage();
  EXPECT_EQ(pages.calls, std::vector<std::string>{"Open /work/scripts/gone.pl"});
  EXPECT_EQ(informed.size(), 1u);
}

TEST_F(MessageWindowTest, ClearingOneKindKeepsTheOthersInOrderAndFreesTheMarks) {
  pages.open["/work/scripts/a.pl"] = 50;
  window->AddCheckMessage("first at a.pl line 1.");
  window->AddErrorOutput("err one at a.pl line 2.", TCharCode::ccSJIS);
  window->AddCheckMessage("second at a.pl line 3.");
  window->AddErrorOutput("err two", TCharCode::ccSJIS);
  window->AddCheckMessage("a.pl had compilation errors.");
  // Five messages give three marks: "err two" names no place, and the last check message names a
  // file but no line.
  EXPECT_EQ(pages.LiveMarks(), 3);
  EXPECT_TRUE(Enabled("Message_ClearError"));
  // The call goes through the TMessageLink interface, which is also the type the main window's
  // links hold.
  static_cast<TMessageLink&>(*window).ClearErrorOutput();
  ASSERT_EQ(window->Count(), 3);
  EXPECT_EQ(window->Text(0), "first at a.pl line 1.");
  EXPECT_EQ(window->Text(1), "second at a.pl line 3.");
  EXPECT_EQ(window->Text(2), "a.pl had compilation errors.");
  EXPECT_EQ(pages.LiveMarks(), 2);
  EXPECT_FALSE(Enabled("Message_ClearError"));
  Command("Message_ClearCheckMsg").Execute();
  EXPECT_EQ(window->Count(), 0);
  EXPECT_EQ(pages.LiveMarks(), 0);
}

TEST_F(MessageWindowTest, CommandsFollowTheListAndTheMenuHoldsThemAll) {
  const std::vector<std::string> listed = {"Message_Copy", "Message_CopyAll", "Message_Save", "Message_Jmp"};
  for (const std::string& name : listed) EXPECT_FALSE(Enabled(name)) << name;
  window->AddErrorOutput("no place named here", TCharCode::ccSJIS);
  EXPECT_TRUE(Enabled("Message_CopyAll"));
  EXPECT_TRUE(Enabled("Message_Save"));
  // Copying everything or saving needs only a line in the list, while Copy also needs a selected
  // one. Jumping needs a selected message that names a place.
  EXPECT_FALSE(Enabled("Message_Copy"));
  window->Select(0);
  EXPECT_TRUE(Enabled("Message_Copy"));
  EXPECT_FALSE(Enabled("Message_Jmp")) << "the message names no file";
  window->AddErrorOutput("Died at x.pl line 2.", TCharCode::ccSJIS);
  window->Select(1);
  EXPECT_TRUE(Enabled("Message_Jmp"));
  EXPECT_EQ(Command("Message_Jmp").Caption(), "ソース表示(&V)");

  // A set leaves out order and repeats: the menu must offer exactly these commands, wherever they
  // stand. Items without an action give a null cast and are skipped.
  std::set<std::string> inMenu;
  const TMenuItem& items = window->PopupMenu().Items();
  for (int i = 0; i < items.Count(); ++i) {
    if (const auto* action = dynamic_cast<const TComponent*>(items.Item(i)->Action())) inMenu.insert(action->Name());
  }
  EXPECT_EQ(inMenu, (std::set<std::string>{"Message_Jmp", "Message_Copy", "Message_CopyAll", "Message_ClearCheckMsg",
                                           "Message_ClearError", "Message_Save", "ToolWindow_ToggleDock",
                                           "ToolWindow_ToggleView"}));
}

TEST_F(MessageWindowTest, LinesShowAsUTF8OrShiftJISAndFileNamesStayBytes) {
  // "変数" in UTF-8, then a Shift_JIS file name and message of a script written on Windows.
  window->AddErrorOutput("\xE5\xA4\x89\xE6\x95\xB0 at u.pl line 1.", TCharCode::ccSJIS);
  // The name is written as raw bytes because FileName must return it unconverted, as the file
  // system knows it, while Text shows the same bytes decoded.
  const std::string sjisName = "\x83\x65\x83\x58\x83\x67.pl";  // "テスト.pl"
  window->AddCheckMessage("\x95\xCF\x90\x94 at " + sjisName + " line 2.");
  // The first line was added with Shift_JIS as its code, yet its bytes are UTF-8 and are shown as
  // such. The second is not UTF-8 and is read as Shift_JIS, although AddCheckMessage is given no
  // code at all.
  EXPECT_EQ(window->Text(0), QString::fromUtf8("変数 at u.pl line 1."));
  EXPECT_EQ(window->Text(1), QString::fromUtf8("変数 at テスト.pl line 2."));
  EXPECT_EQ(window->FileName(1), "/work/scripts/" + sjisName);
}

TEST_F(MessageWindowTest, ErrorOutputIsReadInTheRunsOutputCode) {
  // The code is what the run claims, not necessarily what the bytes are; the fourth row lets the
  // two disagree on purpose. In the JIS row, escape sequences switch to two-byte characters and
  // back to ASCII before the file name.
  struct Row {
    const char* name;
    TCharCode code;
    std::string bytes;
    const char* text;
  };
  // "エラー" in each code; a UTF-8 line (perl naming a file) stays UTF-8 in every run.
  const Row rows[] = {
      {"EUC-JP", TCharCode::ccEUCJP, "\xA5\xA8\xA5\xE9\xA1\xBC at e.pl line 1.", "エラー at e.pl line 1."},
      {"Shift_JIS", TCharCode::ccSJIS, "\x83\x47\x83\x89\x81\x5B at s.pl line 1.", "エラー at s.pl line 1."},
      {"JIS", TCharCode::ccJIS, "\x1B$B%(%i!<\x1B(B at j.pl line 1.", "エラー at j.pl line 1."},
      {"UTF-8 in an EUC-JP run", TCharCode::ccEUCJP, "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC", "エラー"},
      {"plain JIS-run ASCII", TCharCode::ccJIS, "Died at a.pl line 2.", "Died at a.pl line 2."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    window->AddErrorOutput(row.bytes, row.code);
    // The lines pile up in one window, so each row checks the last one.
    EXPECT_EQ(window->Text(window->Count() - 1), QString::fromUtf8(row.text));
  }
}

TEST_F(MessageWindowTest, CopyAllAndSaveEndLinesWithLFInUTF8) {
  window->AddErrorOutput("one", TCharCode::ccSJIS);
  window->AddCheckMessage("\x93\xF1 two");  // "二" in Shift_JIS
  Command("Message_CopyAll").Execute();
  // Each line ends with a line feed, the last one included. Copying a single message, further
  // down, adds none.
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("one\n二 two\n"));
  window->Select(1);
  Command("Message_Copy").Execute();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("二 two"));

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "message-save";
  std::filesystem::create_directories(folder);
  std::vector<QString> asked;
  // The callback stands in for the file dialog and keeps the start folder it was offered, so the
  // second save can be compared with the place of the first.
  window->AskSaveFileName = [&](const QString& start) {
    asked.push_back(start);
    return folder / "messages.txt";
  };
  Command("Message_Save").Execute();
  // The file is read in binary mode, so the comparison sees the bytes as written, with no line end
  // translated on the way in. The message that came as Shift_JIS is stored as the UTF-8 bytes E4
  // BA 8C.
  std::ifstream saved(folder / "messages.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << saved.rdbuf();
  EXPECT_EQ(bytes.str(), "one\n\xE4\xBA\x8C two\n");
  // The next save starts in the folder of the last.
  Command("Message_Save").Execute();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], QString::fromStdString(folder.string()));
  // A file that cannot be written is reported, and the messages stay.
  window->AskSaveFileName = [&](const QString&) { return folder / "no-such-folder" / "m.txt"; };
  // The parent folder does not exist, so the file cannot be created. One error is reported, and
  // the two messages are still there for another try.
  Command("Message_Save").Execute();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(window->Count(), 2);
  std::filesystem::remove_all(folder);
}

TEST_F(MessageWindowTest, EnterJumpsAndTypedCharactersAreSwallowed) {
  pages.open["/work/scripts/a.pl"] = 9;
  window->AddErrorOutput("Died at a.pl line 4.", TCharCode::ccSJIS);
  window->AddErrorOutput("Died at a.pl line 7.", TCharCode::ccSJIS);
  window->Select(0);
  // Both messages begin with D, so a list that searched for typed characters could move on to the
  // second row. The selection has to stay on the first.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "D");
  QApplication::sendEvent(&window->List(), &typed);
  EXPECT_EQ(window->Selected(), 0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&window->List(), &enter);
  // Shift and Space must not jump either: the log still holds the single call that Enter caused.
  QKeyEvent shiftedSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ShiftModifier, " ");
  QApplication::sendEvent(&window->List(), &shiftedSpace);
  EXPECT_EQ(pages.calls, std::vector<std::string>{"Show /work/scripts/a.pl 4"});
}

// These tests run the real message window inside the main window. They register makers for the
// tool windows, which are not part of any one window, so TearDown empties the one for messages
// before the fixture cleans up and later tests do not inherit it.
class MessageWindowInMainForm : public test::MainFormFixture {
protected:
  void TearDown() override {
    SetToolWindowMaker(TToolWindowKind::Messages, {});
    test::MainFormFixture::TearDown();
  }
};

TEST_F(MessageWindowInMainForm, TheMainWindowsErrorOutputArrivesLineByLine) {
  // The makers have to be registered before the main window is made, because it creates its tool
  // windows through them.
  RegisterBuiltToolWindows();
  TMainForm& main = MakeMainForm();
  auto* messages = dynamic_cast<TMessageWindow*>(main.ToolWindow(TToolWindowKind::Messages));
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(main.Links().Messages, static_cast<TMessageLink*>(messages));
  // The output ends in the middle of a line. Only the first line, closed by its line feed, becomes
  // a message, so the count is 1 and "Died" does not appear yet.
  const std::string output = "Use of uninitialized value at t.pl line 3.\nDied";
  main.DebuggerErrorOutput(output.data(), static_cast<int64_t>(output.size()));
  ASSERT_EQ(messages->Count(), 1);
  EXPECT_EQ(messages->Kind(0), TMessageWindow::mkErrorOutput);
  EXPECT_EQ(messages->Line(0), 3);
  // A link plugged in before stays.
  class TOther : public TMessageLink {
    void AddErrorOutput(const std::string&, TCharCode) override {}
    void ClearErrorOutput() override {}
  } other;
  // With a link already set, the main window must keep it and not put its own message window in
  // its place.
  TMainFormLinks links = AllDoubles();
  links.Messages = &other;
  delete form.data();
  TMainForm& second = MakeMainForm(links);
  EXPECT_EQ(second.Links().Messages, &other);
}

}  // namespace
}  // namespace qm
