// The breakpoint window over a real breakpoint list and real source pages: rows that follow the
// list's notifications with each breakpoint's index its row, the one direction flag of the
// column sort, reordering by keys kept through a save and a load, and add, edit, delete and
// rename keeping breakpoints, markers and pages in step.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QHeaderView>
#include <QKeyEvent>

#include "debug/session/BreakPointList.h"
#include "editor/control/MOXView.h"
#include "editor/control/MarkerList.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalHistory.h"
#include "ide/debugwin/BPLinker.h"
#include "ide/debugwin/BreakPointListModel.h"
#include "ide/debugwin/BreakPointSetDialog.h"
#include "ide/debugwin/BreakPointWindow.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/PerlModuleManager.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "tests/ide/pages/PageTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NfListView.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Builds a breakpoint window over a list and a page manager of its own and drives it as a user
// would: by keys, header clicks, commands and a dialog answered in code. Changes to the list reach
// the window as notifications, and changes made on a page reach the list through the window, which
// is registered as the pages' debugger site. Most checks therefore compare the list, the displayed
// rows and the page's markers. Lines count from 1, while rows, carets and markers count from 0.
class BreakPointWindowChangeCounter : public TObject {
public:
  void Changed(TObject*) { ++Count; }
  int Count = 0;
};

// Every page in one window, made on first need.
class BreakPointWindowShell : public test::TStandInShell {
public:
  // Deletes the window that holds the pages, if one was made. TearDown depends on this: dropping
  // the shell is its first step and takes the pages away.
  ~BreakPointWindowShell() override {
    if (Target) delete Target.data();
  }
};

// Wires list, shell, page manager and window together and enters the last three in the global
// places where the pages look for them. TearDown undoes this in an order that keeps the window
// alive until the pages are gone.
class BreakPointWindowTest : public testing::Test, public test::TPageTestBase {
protected:
  void SetUp() override {
    // Each test gets a folder under its own name, so files written by one test cannot be found by
    // another.
    folder_ = test::TestFolder() / "breakpointwindow" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
    // The open-file history is global. It is made only when there is none, and the flag lets
    // TearDown drop just that one and leave an existing history alone.
    if (!OpenFileHistory) {
      OpenFileHistory = std::make_unique<TDocFileHistory>();
      ownsHistory_ = true;
    }
    SetPageShell(shell_.get());
    SetPageModules(manager_.get());
    window_ = std::make_unique<TBreakPointWindow>(nullptr, list_, manager_.get());
    window_->SetName("BreakPointWindow");
    window_->resize(500, 200);
    // From here on a ToggleBreakPoint on a page ends up in list_ by way of this window.
    SetPageDebugSite(window_.get());
  }
  void TearDown() override {
    // The pages let go of their markers while the window still hears of it.
    shell_.reset();
    manager_.reset();
    // Comes after shell and manager, because pages that are closing still report to the window as
    // their debugger site.
    window_.reset();
    EXPECT_EQ(PageDebugSite(), nullptr) << "the window leaves the pages when it goes";
    // The shell entered by SetUp is gone by now, so the global entry must not keep pointing to it.
    SetPageShell(&Shell);
    if (ownsHistory_) OpenFileHistory.reset();
  }

  std::string Write(const char* name, const std::string& bytes) const {
    const std::string path = (folder_ / name).string();
    test::WriteWholeFile(path, bytes);
    return path;
  }
  // The cast gives null when the manager returns nothing or a page of another type, so callers
  // assert the result.
  TEditorFrame* Open(const std::string& path) { return dynamic_cast<TEditorFrame*>(manager_->OpenFile(path)); }
  // The files of the rows, in display order, each with its index when it is not the row.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int32_t row = 0; row < window_->Rows().Count(); ++row) {
      const TBreakPoint* point = window_->Rows().At(row);
      std::string text = fs::path(point->GetFileName()).filename().string() + ":" + std::to_string(point->GetLine());
      // Text is added only on a mismatch, so a plain "b.pl:2" in an expected list also proves that
      // the index is right. A breakpoint with index 0 in row 1 would read "b.pl:2 index 0".
      if (point->Index != row) text += " index " + std::to_string(point->Index);
      shown.push_back(text);
    }
    return shown;
  }
  // Reads the text through the list view's model, as the view does, and not from the breakpoint
  // itself.
  QString Cell(int row, int column) const {
    QAbstractItemModel* model = window_->ListView().model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) const {
    // sendEvent delivers the key directly and returns after it has been handled, so the view needs
    // no focus and the caller can check the result at once.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&window_->ListView(), &event);
  }
  // Finds an action by name and throws when there is none, so a misspelt name ends the test with
  // that name in the message.
  TCustomAction& Command(const std::string& name) const {
    for (int i = 0; i < window_->Actions().ActionCount(); ++i) {
      auto* action = dynamic_cast<TCustomAction*>(window_->Actions().Action(i));
      if (action && action->Name() == name) {
        // Enabled and Checked are brought up to date here and not when they are read. Tests
        // therefore ask for the command again after each change instead of keeping the reference.
        action->Update();
        return *action;
      }
    }
    throw std::logic_error(name + " is missing");
  }
  // The dialog the window shows, answered by typing into it and pressing OK.
  void AnswerDialog(const std::string& line, const std::string& condition, const std::string& passCount,
                    const std::string& fileName = {}) {
    // The texts are captured by copy, because the window calls this function after AnswerDialog
    // has returned and its parameters are gone.
    window_->RunDialog = [=, this](TBreakPointSetDialog& dialog) {
      // The preset values are noted before the boxes are overwritten, so a test can check what the
      // window had filled in.
      shownFile_ = dialog.FileName();
      shownLine_ = dialog.ComboBox2->currentText().toStdString();
      shownCaption_ = dialog.Caption().toStdString();
      // An empty name leaves the preset file in the box.
      if (!fileName.empty()) dialog.ComboBox1->setEditText(QString::fromStdString(fileName));
      dialog.ComboBox2->setEditText(QString::fromStdString(line));
      dialog.ComboBox3->setEditText(QString::fromStdString(condition));
      dialog.ComboBox4->setEditText(QString::fromStdString(passCount));
      dialog.Button1->click();
      // True only if the dialog accepted the input. A refused line leaves the result at mrNone,
      // and the window then hears the same answer as for a cancel.
      return dialog.ModalResult() == TModalResult::mrOk;
    };
  }
  static int32_t MarkedRow(TEditorFrame& page, const TBreakPoint* point) {
    TMarker* marker = page.BreakPointMarker(point);
    return marker ? marker->GetLine() : -1;
  }

  // Declared ahead of window_, which refers to it, so the list is also destroyed after the window.
  TBreakPointList list_;
  fs::path folder_;
  std::unique_ptr<BreakPointWindowShell> shell_ = std::make_unique<BreakPointWindowShell>();
  std::unique_ptr<TPerlModuleManager> manager_ = std::make_unique<TPerlModuleManager>();
  std::unique_ptr<TBreakPointWindow> window_;
  std::string shownFile_;
  std::string shownLine_;
  std::string shownCaption_;
  bool ownsHistory_ = false;
};

TEST_F(BreakPointWindowTest, RowsFollowAddDeleteClearAndReloadWithEachIndexItsRow) {
  TBreakPoint* a = list_.AddBreakPoint("/w/a.pl", 1);
  TBreakPoint* b = list_.AddBreakPoint("/w/b.pl", 2);
  list_.AddBreakPoint("/w/c.pl", 3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a.pl:1", "b.pl:2", "c.pl:3"}));
  b->SetCondition("$x > 1");
  b->SetPassCount(4);
  a->SetEnabled(false);
  EXPECT_EQ(Cell(1, 0), "/w/b.pl");
  EXPECT_EQ(Cell(1, 1), "2");
  EXPECT_EQ(Cell(1, 2), "$x > 1");
  EXPECT_EQ(Cell(1, 3), "0/4");
  EXPECT_EQ(Cell(0, 2), "");
  QAbstractItemModel* model = window_->ListView().model();
  EXPECT_EQ(model->data(model->index(0, 0), TBreakPointListModel::ImageIndexRole).toInt(), 1) << "disabled";
  EXPECT_EQ(model->data(model->index(1, 0), TBreakPointListModel::ImageIndexRole).toInt(), 2) << "enabled";
  EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "パス カウント");

  // c.pl moves from row 2 to row 1 and its index must follow; otherwise Shown() would give "c.pl:3
  // index 2". The pointer b is not used again after this.
  list_.DeleteBreakPoint(b);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a.pl:1", "c.pl:3"})) << "the third row is row 1 now";
  list_.Clear();
  EXPECT_EQ(window_->Rows().Count(), 0);
  EXPECT_EQ(model->rowCount(), 0);

  // A list loaded before the window came shows in its stored order.
  const fs::path store = folder_ / "desk.qnd";
  // The indexes are set by hand to differ from the order of adding: y has 0, z has 1 and x has 2,
  // which gives the order y, z, x after loading.
  list_.AddBreakPoint("/w/x.pl", 1)->Index = 2;
  list_.AddBreakPoint("/w/y.pl", 1)->Index = 0;
  list_.AddBreakPoint("/w/z.pl", 1)->Index = 1;
  list_.SaveToFile(store);
  // The new window is then made over a list that is already filled, so it has to read the rows
  // itself and cannot rely on notifications.
  window_.reset();
  TBreakPointList loaded;
  loaded.LoadFromFile(store);
  window_ = std::make_unique<TBreakPointWindow>(nullptr, loaded, manager_.get());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"y.pl:1", "z.pl:1", "x.pl:1"}));
  // Must go before the local list it was built over; TearDown later finds the pointer empty.
  window_.reset();
}

TEST_F(BreakPointWindowTest, EachColumnClickTurnsTheOneSortDirection) {
  TBreakPoint* b = list_.AddBreakPoint("/w/b.pl", 7);
  b->SetCondition("$b");
  b->SetPassCount(2);
  list_.AddBreakPoint("/w/A.pl", 12);
  // Differs from the previous file name only in letter case, so sorting by name treats the two as
  // equal and the line has to decide.
  TBreakPoint* a = list_.AddBreakPoint("/w/a.pl", 3);
  a->SetCondition("$A");
  a->SetPassCount(9);
  // Row 0 holds b at this point; the loop expects the selection to follow it to whichever row it
  // is sorted into.
  window_->Select(0);
  BreakPointWindowChangeCounter counter;
  // Registered after the breakpoints are set up, so the count starts with the first sort.
  list_.AddNotifyEvent(TNotifyEvent::Of<&BreakPointWindowChangeCounter::Changed>(&counter));

  struct TClick {
    int column;
    std::vector<std::string> order;
  };
  const TClick clicks[] = {
      {1, {"a.pl:3", "b.pl:7", "A.pl:12"}},  // line, ascending
      {1, {"A.pl:12", "b.pl:7", "a.pl:3"}},  // line again: descending
      {0, {"a.pl:3", "A.pl:12", "b.pl:7"}},  // file name, ascending: letter case aside, then line
      {2, {"b.pl:7", "a.pl:3", "A.pl:12"}},  // condition, descending: "$b", "$A", ""
      {3, {"A.pl:12", "b.pl:7", "a.pl:3"}},  // pass count, ascending: 0, 2, 9
      {0, {"b.pl:7", "A.pl:12", "a.pl:3"}},  // file name, descending
  };
  int expectedChanges = 0;
  for (const TClick& click : clicks) {
    SCOPED_TRACE(click.column);
    // Emits the header's signal directly in place of a mouse click.
    emit window_->ListView().header()->sectionClicked(click.column);
    EXPECT_EQ(Shown(), click.order);
    EXPECT_EQ(window_->SelectedBreakPoint(), b) << "the selection stays on its breakpoint";
    // Each sort must notify exactly once, not once for each breakpoint moved.
    EXPECT_EQ(counter.Count, ++expectedChanges) << "the list tells its listeners";
  }
  // The counter is a local object and the list outlives it, so a later notification would
  // otherwise call a destroyed object. An event built afresh from the same method and object is
  // enough to find the registration.
  list_.RemoveNotifyEvent(TNotifyEvent::Of<&BreakPointWindowChangeCounter::Changed>(&counter));
}

TEST_F(BreakPointWindowTest, KeysReorderTheRowsAndTheOrderSurvivesASaveAndALoad) {
  list_.AddBreakPoint("/w/a.pl", 1);
  list_.AddBreakPoint("/w/b.pl", 2);
  list_.AddBreakPoint("/w/c.pl", 3);
  window_->Select(0);
  // Swaps the selected row with the one below and moves the selection along. The second press
  // therefore moves a.pl again, from row 1 to row 2, without a new Select.
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.pl:2", "a.pl:1", "c.pl:3"}));
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.pl:2", "c.pl:3", "a.pl:1"}));
  // Shift moves rows as Ctrl does, so what stops it here is the end of the list and not the
  // modifier.
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.pl:2", "c.pl:3", "a.pl:1"})) << "not from the last row";
  EXPECT_EQ(window_->Selected(), 2);
  window_->Select(0);
  Key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.pl:2", "c.pl:3", "a.pl:1"})) << "not from the first row";
  window_->Select(1);
  // Row 1 could move down, so only the added Alt can be the reason that nothing happens.
  Key(Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.pl:2", "c.pl:3", "a.pl:1"})) << "only Shift or Ctrl alone";

  const fs::path store = folder_ / "project.qnp";
  list_.SaveToFile(store);
  list_.Clear();
  // A foreign breakpoint stands in the list before the load, which shows that loading replaces the
  // content and does not append to it.
  list_.AddBreakPoint("/w/other.pl", 9);
  list_.LoadFromFile(store);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b.pl:2", "c.pl:3", "a.pl:1"}));
}

TEST_F(BreakPointWindowTest, AnAddTakesTheActivePagesFileAndCaretLineAndMarksTheLine) {
  const std::string path = Write("add.pl", "my $i = 0;\n$i++;\n$i++;\nprint $i;\n");
  TEditorFrame* page = Open(path);
  ASSERT_NE(page, nullptr);
  page->MOXWindowEx1().GetActiveView()->Controler().MoveCaretTo({2, 0}, false);
  window_->ActiveSourcePage = [page] { return page; };
  // The answer must be in place before AddByDialog, which runs the dialog and returns only when it
  // is done.
  AnswerDialog("3", "$i > 1", "2");
  window_->AddByDialog();
  EXPECT_EQ(shownCaption_, "ブレークポイントの追加");
  EXPECT_EQ(shownFile_, path);
  EXPECT_EQ(shownLine_, "3");
  ASSERT_EQ(list_.Count(), 1);
  TBreakPoint& point = list_.Items(0);
  EXPECT_EQ(point.GetFileName(), path);
  EXPECT_EQ(point.GetLine(), 3);
  EXPECT_EQ(point.GetCondition(), "$i > 1");
  EXPECT_EQ(point.PassCount(), 2);
  EXPECT_EQ(MarkedRow(*page, &point), 2) << "the page marks it";
  // The new breakpoint becomes the selected row.
  EXPECT_EQ(window_->SelectedBreakPoint(), &point);

  // A file that is not open gets its breakpoint without a marker; a refused line adds nothing.
  window_->ActiveSourcePage = {};
  AnswerDialog("8", "", "0", (folder_ / "closed.pl").string());
  window_->AddByDialog();
  EXPECT_EQ(shownFile_, "") << "no page to take the name from";
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.Items(1).GetFileName(), (folder_ / "closed.pl").string());
  EXPECT_EQ(list_.Items(1).GetLine(), 8);
  test::TQueuedAnswers answers({QMessageBox::Ok});
  AnswerDialog("0", "", "0", path);
  window_->AddByDialog();
  EXPECT_EQ(list_.Count(), 2);
}

TEST_F(BreakPointWindowTest, AnEditMovesTheMarkerInItsPageAndToAClosedFileLeavesItUnmarked) {
  const std::string path = Write("edit.pl", "a;\nb;\nc;\nd;\ne;\n");
  const std::string closed = Write("closed.pl", "1;\n2;\n3;\n4;\n5;\n6;\n");
  TEditorFrame* page = Open(path);
  ASSERT_NE(page, nullptr);
  page->ToggleBreakPoint(1);
  ASSERT_EQ(list_.Count(), 1);
  TBreakPoint* point = &list_.Items(0);
  window_->Select(0);

  AnswerDialog("4", "$x", "3");
  ASSERT_TRUE(Command("BreakPoint_Edit").Execute());
  EXPECT_EQ(shownCaption_, "ブレークポイントの編集");
  EXPECT_EQ(shownLine_, "2");
  EXPECT_EQ(point->GetLine(), 4);
  EXPECT_EQ(point->GetCondition(), "$x");
  EXPECT_EQ(point->PassCount(), 3);
  EXPECT_EQ(MarkedRow(*page, point), 3) << "the marker moved with it";
  EXPECT_EQ(page->BreakPointAtRow(1), nullptr);
  EXPECT_EQ(list_.Count(), 1);

  // File and line stay the same and just condition and pass count change, a case in which the
  // marker must not get lost.
  AnswerDialog("4", "", "0");
  ASSERT_TRUE(Command("BreakPoint_Edit").Execute());
  EXPECT_EQ(MarkedRow(*page, point), 3) << "unmoved, it keeps its marker";
  EXPECT_EQ(point->GetCondition(), "");

  AnswerDialog("6", "", "0", closed);
  ASSERT_TRUE(Command("BreakPoint_Edit").Execute());
  EXPECT_EQ(point->GetFileName(), closed);
  EXPECT_EQ(point->GetLine(), 6);
  // The breakpoint now belongs to a file without a page, so the old page must give up its marker
  // although the breakpoint lives on.
  EXPECT_EQ(page->BreakPointMarker(point), nullptr);
  EXPECT_EQ(page->BreakPointAtRow(3), nullptr);
  EXPECT_EQ(list_.Count(), 1);

  // The jump opens the file, which marks its breakpoint, and shows the line.
  ASSERT_TRUE(Command("BreakPoint_Jmp").Execute());
  // FindFile looks the page up among those the manager has, so a result here means that the jump
  // opened it.
  auto* opened = dynamic_cast<TEditorFrame*>(manager_->FindFile(closed));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(MarkedRow(*opened, point), 5);
  EXPECT_EQ(opened->MOXWindowEx1().GetActiveView()->Controler().Caret().Index, 5);
}

TEST_F(BreakPointWindowTest, EnterEditsTheSelectedBreakpointAndADoubleClickShowsItsLine) {
  const std::string path = Write("keys.pl", "a;\nb;\nc;\nd;\n");
  TBreakPoint* point = list_.AddBreakPoint(path, 3);
  int dialogs = 0;
  // Counts the calls and returns false, which the window takes as a cancel; the breakpoint must
  // then keep its values.
  window_->RunDialog = [&](TBreakPointSetDialog& dialog) {
    ++dialogs;
    shownLine_ = dialog.ComboBox2->currentText().toStdString();
    return false;
  };
  Key(Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(dialogs, 0) << "no row selected";
  window_->Select(0);
  Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(dialogs, 0) << "only Enter alone";
  Key(Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(shownLine_, "3");
  EXPECT_EQ(point->GetLine(), 3) << "cancelled, nothing changes";

  // The column is 1 and the jump still happens, so a double click need not hit the file name.
  emit window_->ListView().doubleClicked(window_->ListView().model()->index(0, 1));
  auto* page = dynamic_cast<TEditorFrame*>(manager_->FindFile(path));
  ASSERT_NE(page, nullptr) << "the file opened";
  EXPECT_EQ(page->MOXWindowEx1().GetActiveView()->Controler().Caret().Index, 2);
}

TEST_F(BreakPointWindowTest, DeletingGoesThroughTheMarkerAndTheCommandsFollowTheRows) {
  const std::string path = Write("del.pl", "a;\nb;\nc;\n");
  TEditorFrame* page = Open(path);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Command("BreakPoint_DeleteAll").Enabled());
  EXPECT_TRUE(Command("BreakPoint_Add").Enabled());
  page->ToggleBreakPoint(0);
  page->ToggleBreakPoint(2);
  list_.AddBreakPoint("/w/closed.pl", 4);
  EXPECT_TRUE(Command("BreakPoint_DeleteAll").Enabled());
  EXPECT_FALSE(Command("BreakPoint_Delete").Enabled()) << "no row selected";

  window_->Select(1);
  EXPECT_TRUE(Command("BreakPoint_ToggleEnable").Checked());
  ASSERT_TRUE(Command("BreakPoint_ToggleEnable").Execute());
  EXPECT_FALSE(list_.Items(1).Enabled());
  // The page's row changes its mark as well, although the command was run in the window.
  EXPECT_EQ(page->RowMarks(2).Mark, kMarkDisabledBreakPoint);
  EXPECT_FALSE(Command("BreakPoint_ToggleEnable").Checked());
  ASSERT_TRUE(Command("BreakPoint_EnableAll").Execute());
  EXPECT_TRUE(list_.Items(1).Enabled());
  ASSERT_TRUE(Command("BreakPoint_DisableAll").Execute());
  // Includes the breakpoint that has no page.
  for (int32_t i = 0; i < list_.Count(); ++i) EXPECT_FALSE(list_.Items(i).Enabled());

  window_->Select(0);
  // Deletes the selected row alone, and the remaining breakpoints move up by one.
  ASSERT_TRUE(Command("BreakPoint_Delete").Execute());
  EXPECT_EQ(page->BreakPointAtRow(0), nullptr) << "the marker went with it";
  EXPECT_EQ(Shown(), (std::vector<std::string>{"del.pl:3", "closed.pl:4"}));
  // Must remove the breakpoint with a marker and the one without.
  ASSERT_TRUE(Command("BreakPoint_DeleteAll").Execute());
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(page->BreakPointAtRow(2), nullptr);
  EXPECT_FALSE(Command("BreakPoint_DeleteAll").Enabled());
}

TEST_F(BreakPointWindowTest, SavingAPageUnderAnotherNameTakesItsBreakpointsAlong) {
  const std::string path = Write("old.pl", "a;\nb;\nc;\n");
  TEditorFrame* page = Open(path);
  ASSERT_NE(page, nullptr);
  page->ToggleBreakPoint(1);
  // A breakpoint in another file at the same line, 2, which the rename must leave alone.
  list_.AddBreakPoint("/w/other.pl", 2);
  const std::string renamed = (folder_ / "new.pl").string();
  // The name that SaveAs receives from the shell in place of a file dialog.
  shell_->SaveNames = {renamed};
  ASSERT_TRUE(page->SaveAs());
  EXPECT_EQ(list_.Items(0).GetFileName(), renamed);
  EXPECT_EQ(list_.Items(0).GetLine(), 2);
  EXPECT_EQ(list_.Items(1).GetFileName(), "/w/other.pl");
  // The old name must be gone from the list, so the breakpoint was renamed and not copied.
  EXPECT_EQ(list_.FindFile(path), nullptr);
  EXPECT_EQ(Cell(0, 0).toStdString(), renamed);

  // Saved once more under a third name, the same linker follows.
  const std::string third = (folder_ / "third.pl").string();
  shell_->SaveNames = {third};
  ASSERT_TRUE(page->SaveAs());
  EXPECT_EQ(list_.Items(0).GetFileName(), third);
}

}  // namespace
}  // namespace qm
