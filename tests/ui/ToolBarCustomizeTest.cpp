// The toolbar-customise dialog: captions without accelerators, the categories, restoring a
// toolbar, the drag distance in the command list, the defaults question and the help button.
#include "ui/ToolBarCustomizeDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "tests/gui/QueuedAnswers.h"
#include "ui/AcceleratorText.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/ToolBarCustomizeForm.h"

namespace qm {
namespace {

// Each pair gives a caption and what is left once its marks are taken out, compared through
// StripAccelerators alone; no dialog or widget takes part.
TEST(ToolBarCustomizeTest, CaptionsAreListedWithoutTheirAcceleratorMarks) {
  // A mark in closed brackets goes with its brackets, and text after it stays, so "開く(&O)..."
  // gives "開く...". Without the closing bracket just the ampersand goes: "(&F" gives "(F". A
  // doubled ampersand stands for one real one, which is why "&&&x" reads as a literal "&" followed
  // by a marked x and gives "&x". A lone ampersand at the end is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"ファイル(&F)", "ファイル"}, {"&File", "File"},          {"A&&B", "A&B"},
      {"開く(&O)...", "開く..."},   {"上(&ア)", "上"},           {"(&F", "(F"},
      {"終わり&", "終わり"},        {"&&&x", "&x"},              {"plain", "plain"},
  };
  for (const auto& [caption, shown] : cases) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(StripAccelerators(caption), shown);
  }
}

// Commands in an action list, a toolbar listed in the dialog, and buttons made for commands.
class ToolBarCustomizeFixture : public ::testing::Test {
protected:
  // Builds the state the tests start from. The handlers have to be in place before AddToolBar,
  // because the dialog gets the toolbar itself by asking OnAddToolBar for the name.
  ToolBarCustomizeFixture() {
    window.resize(400, 200);
    // The order fixes the indexes the tests use: 0 is "b(&B)" in file, 1 is "a" in Edit, 2 is "C"
    // with no category, 3 is "A" in file. The captions a and A differ only in case, which puts the
    // sorting of equal captions to the test.
    for (const auto& [category, caption] : std::vector<std::pair<std::string, std::string>>{
             {"file", "b(&B)"}, {"Edit", "a"}, {"", "C"}, {"file", "A"}}) {
      auto* action = new TAction(&owner);
      action->SetCategory(category);
      action->SetCaption(caption);
      action->SetActionList(&actions);
    }
    dialog.SetActionList(&actions);
    // Makes the button for a command, or a separator when the action is null. The request is
    // counted before makeControls is looked at, so a test can count requests while control is left
    // as it came in.
    dialog.OnCreateControl = [this](TToolBarCustomizeDialog&, TContainedAction* action, QWidget*& control) {
      ++created;
      if (!makeControls) return;
      auto* button = new TNeoToolButton(&owner);
      if (action)
        button->SetAction(action);
      else
        button->SetStyle(TToolButtonStyle::Separator);
      control = button;
    };
    // The fixture does not show its window, so isVisible() would be false for a toolbar inside it.
    // isHidden() tells whether the toolbar itself was hidden.
    dialog.OnGetVisible = [](TToolBarCustomizeDialog&, TCustomNeoToolBar* toolBar, bool& visible) {
      visible = !toolBar->isHidden();
    };
    toolBar = new TNeoToolBar(&owner, &window);
    // Answers for the name "bar" alone; with another name param.ToolBar stays as the dialog passed
    // it.
    dialog.OnAddToolBar = [this](TToolBarCustomizeDialog&, TTBCCreateParam& param) {
      if (param.Name == "bar") param.ToolBar = toolBar;
    };
    dialog.AddToolBar("bar");
  }
  // Closes the form while the toolbar, the actions and the other members the handlers reach still
  // exist. The members then go in reverse order, the dialog before the window, the actions and the
  // owner.
  ~ToolBarCustomizeFixture() override { dialog.Close(); }

  // Reads the toolbar as action indexes from left to right, with -1 for a separator, so that a
  // whole layout can be compared in one check.
  std::vector<int> Commands() const {
    std::vector<int> commands;
    for (int i = 0; i < toolBar->ButtonCount(); ++i) commands.push_back(CommandIndexOf(toolBar->Buttons(i), &actions));
    return commands;
  }

  TComponent owner;
  TActionList actions;
  QWidget window;
  TToolBarCustomizeDialog dialog{nullptr};
  TNeoToolBar* toolBar = nullptr;
  int created = 0;
  bool makeControls = true;
};

TEST_F(ToolBarCustomizeFixture, CategoriesAreSortedWithAllCommandsLastAndCommandsWithoutOneOnlyThere) {
  std::vector<TContainedAction*> list;
  for (int i = 0; i < actions.ActionCount(); ++i) list.push_back(actions.Action(i));
  // Called directly first, so that grouping and sorting are checked without the form.
  const std::vector<TCommandCategory> categories = CommandCategories(list);
  std::vector<std::string> names;
  for (const TCommandCategory& category : categories) names.push_back(category.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Edit", "file", "すべてのコマンド"}));
  // Inside its own category the commands keep the order of the action list: "b(&B)" at index 0
  // comes before "A" at index 3. Sorting by caption applies to the last category, which is also
  // the one place where action 2, having no category, turns up.
  EXPECT_EQ(categories[1].Actions, (std::vector<TContainedAction*>{actions.Action(0), actions.Action(3)}));
  // By caption without regard to case; equal captions keep the list order.
  EXPECT_EQ(categories[2].Actions,
            (std::vector<TContainedAction*>{actions.Action(1), actions.Action(3), actions.Action(0), actions.Action(2)}));

  dialog.Execute();
  TToolBarCustomizeForm* form = dialog.Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->ListBox1->count(), 3);
  EXPECT_EQ(form->ListBox1->item(2)->text().toStdString(), "すべてのコマンド");
  // Category 1 is "file". Its three lines are the separator entry, which comes first, and the two
  // commands, listed without their marks, so "b(&B)" shows as "b".
  form->ShowCategory(1);
  ASSERT_EQ(form->ListView1->count(), 3);
  EXPECT_EQ(form->ListView1->item(0)->text().toStdString(), "セパレータ");
  EXPECT_EQ(form->ListView1->item(1)->text().toStdString(), "b");
}

TEST_F(ToolBarCustomizeFixture, RestoreGivesTheToolBarBackItsButtonsAsTheyWereWhenTheFormOpened) {
  // The null entry makes a separator. Its cast gives all three elements one type, without which
  // the braced list has no type for the loop to run over.
  for (TContainedAction* action : {actions.Action(2), static_cast<TContainedAction*>(nullptr), actions.Action(0)})
    toolBar->AddButton(dialog.DoCreateControl(action));
  ASSERT_EQ(Commands(), (std::vector<int>{2, -1, 0}));
  // Opening the form takes the snapshot that RestoreToolBar goes back to, so the buttons must be
  // on the toolbar before this call.
  dialog.Execute();
  toolBar->AddButton(dialog.DoCreateControl(actions.Action(1)));
  // With one command added at the end and the first button deleted, {2, -1, 0} has become {-1, 0,
  // 1}. The restore therefore has to bring back a lost button as well as remove a new one.
  delete toolBar->Buttons(0);
  ASSERT_EQ(Commands(), (std::vector<int>{-1, 0, 1}));
  dialog.RestoreToolBar(0);
  EXPECT_EQ(Commands(), (std::vector<int>{2, -1, 0}));
  // Closing the form drops the snapshots: a restore then only empties the toolbar.
  dialog.Close();
  // Deferred deletes are normally delivered by a running event loop. The test runs none here, so
  // it delivers them by hand before looking at the closed state.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog.IsCustomizing());
  EXPECT_EQ(dialog.ToolBars().Snapshots(0), nullptr);
}

TEST_F(ToolBarCustomizeFixture, APressInTheCommandListDragsACommandOnlyOnceMovedFourPixels) {
  // The handler now counts the request and hands back no control, so the number in created shows
  // when a drag asked for its button.
  makeControls = false;
  dialog.Execute();
  TToolBarCustomizeForm* form = dialog.Form();
  form->ShowCategory(2);
  QWidget* viewport = form->ListView1->viewport();
  // Sends a left button event straight to the viewport, which is where a list view receives its
  // mouse events and whose coordinates visualItemRect uses. After a release no button is down any
  // more, hence the different button state.
  const auto send = [&](QEvent::Type type, QPoint point) {
    QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  // The line pressed on was selected before, or becomes so by the press itself.
  struct Row {
    const char* name;
    int selectedBefore;
    int pressed;
  };
  const Row rows[] = {{"a selected line", 1, 1}, {"a line not yet selected", 1, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The count starts again for each row, so that the second case does not inherit the request
    // made by the first.
    created = 0;
    form->ListView1->setCurrentRow(row.selectedBefore);
    const QPoint start = form->ListView1->visualItemRect(form->ListView1->item(row.pressed)).center();
    send(QEvent::MouseButtonPress, start);
    // Three pixels along both axes is still no drag, although the two together make six. The
    // distance is judged per axis, not as a sum or a diagonal.
    send(QEvent::MouseMove, start + QPoint(3, 3));
    EXPECT_EQ(created, 0);
    // Four pixels along one axis, measured from the press and not from the last move, is just
    // enough, and it asks for one control.
    send(QEvent::MouseMove, start + QPoint(0, -4));
    EXPECT_EQ(created, 1);
    send(QEvent::MouseButtonRelease, start + QPoint(0, -4));
  }
}

TEST_F(ToolBarCustomizeFixture, EscClosesTheFormAsTheCloseButtonDoes) {
  int closed = 0;
  dialog.OnClose = [&](TToolBarCustomizeDialog&) { ++closed; };
  dialog.Execute();
  TToolBarCustomizeForm* form = dialog.Form();
  ASSERT_NE(form, nullptr);
  form->PageControl1->setCurrentIndex(1);
  form->ListView1->setFocus();
  // The key goes to the list and not to the form, so the test covers Esc while a child has the
  // focus. Qt passes a key that a widget ignores on to its parents.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form->ListView1, &escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog.IsCustomizing());
  // Exactly one call: closing by the key must neither skip the handler nor run it twice.
  EXPECT_EQ(closed, 1);
}

TEST_F(ToolBarCustomizeFixture, TheDefaultsQuestionAnsweredNoChangesNothing) {
  int reset = 0;
  int deleted = 0;
  // Both handlers only count. The toolbar reference passed to the second is left alone, so the
  // toolbar object itself stays alive.
  dialog.OnSetDefault = [&](TToolBarCustomizeDialog&) { ++reset; };
  dialog.OnDeleteToolBar = [&](TToolBarCustomizeDialog&, TCustomNeoToolBar*&) { ++deleted; };
  dialog.Execute();
  TToolBarCustomizeForm* form = dialog.Form();
  ASSERT_TRUE(form->Button6->isEnabled());
  {
    // The answer is queued before the click, since click() runs the question to its end before it
    // returns. The block ends the queue's life before the next one is made.
    test::TQueuedAnswers answers({QMessageBox::No});
    form->Button6->click();
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{"デフォルトのツールバーに設定しますか？"});
  }
  EXPECT_EQ(reset, 0);
  EXPECT_EQ(deleted, 0);
  // After No the toolbar is still listed, so the question must come before anything is deleted.
  EXPECT_EQ(dialog.ToolBars().Count(), 1);
  {
    // With Yes the one listed toolbar is passed to the delete handler and the defaults handler
    // runs once.
    test::TQueuedAnswers answers({QMessageBox::Yes});
    form->Button6->click();
  }
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(reset, 1);
}

TEST_F(ToolBarCustomizeFixture, TheHelpButtonAndTheToolBarButtonsFollowWhatIsSet) {
  // Set before Execute, so that the form opens with it; the context 3004 reaches the form and
  // enables Button2.
  dialog.SetHelpContext(3004);
  dialog.Execute();
  TToolBarCustomizeForm* form = dialog.Form();
  EXPECT_EQ(form->HelpContext(), 3004);
  EXPECT_TRUE(form->Button2->isEnabled());
  EXPECT_FALSE(form->Button4->isEnabled());
  // Button4 acts on the current line of the toolbar list, so it stays disabled until a line is
  // current.
  form->CheckListBox1->setCurrentRow(0);
  EXPECT_TRUE(form->Button4->isEnabled());
  // The check mark comes from OnGetVisible: the fixture's toolbar is not hidden, so its line is
  // checked.
  EXPECT_EQ(form->CheckListBox1->item(0)->checkState(), Qt::Checked);
  // Without a delete handler nothing is deleted.
  form->Button4->click();
  EXPECT_EQ(dialog.ToolBars().Count(), 1);
  dialog.Close();
  // Finishes the deferred deletes of the closed form before a new one is opened. From here on the
  // pointer in form must not be used, which is why the last check asks the dialog for its form
  // again.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialog.SetHelpContext(0);
  dialog.Execute();
  EXPECT_FALSE(dialog.Form()->Button2->isEnabled());
}

TEST_F(ToolBarCustomizeFixture, AToolBarAddedByNameIsShownListedCheckedAndRestorable) {
  auto* added = new TNeoToolBar(&owner, &window);
  // Hidden on purpose: the check after adding can then tell that the dialog made the toolbar
  // visible through OnChangeVisible.
  added->hide();
  std::vector<std::string> asked;
  // Replaces the fixture's handler, which would not know the new name, and records each name asked
  // for.
  dialog.OnAddToolBar = [&](TToolBarCustomizeDialog&, TTBCCreateParam& param) {
    asked.push_back(param.Name);
    if (param.Name == "新しい") param.ToolBar = added;
  };
  dialog.OnChangeVisible = [](TToolBarCustomizeDialog&, TCustomNeoToolBar* toolBar, bool visible) {
    toolBar->setVisible(visible);
  };
  dialog.Execute();
  TToolBarCustomizeForm* form = dialog.Form();
  QString answer;
  QWidget* boxParent = nullptr;
  QTimer answering;
  // Button3 opens a modal input box, so click() does not return until the box closes. The timer
  // runs inside the box's own event loop, fills in the current answer and accepts it.
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    // The timer may fire before the box is up; such a tick does nothing and the next one tries
    // again.
    if (!input || !input->isVisible()) return;
    boxParent = input->parentWidget();
    input->setTextValue(answer);
    input->accept();
  });
  // The timer repeats, so it serves both clicks, and it must be running before the first of them
  // or that click would wait for ever.
  answering.start(5);
  // An empty name makes nothing.
  form->Button3->click();
  EXPECT_TRUE(asked.empty());
  answer = "新しい";
  form->Button3->click();
  answering.stop();
  EXPECT_EQ(boxParent, form) << "the input box is transient for the form";
  // One request in all: the empty answer did not reach the handler.
  EXPECT_EQ(asked, std::vector<std::string>{"新しい"});
  ASSERT_EQ(dialog.ToolBars().Count(), 2);
  EXPECT_FALSE(added->isHidden());
  ASSERT_EQ(form->CheckListBox1->count(), 2);
  EXPECT_EQ(form->CheckListBox1->item(1)->checkState(), Qt::Checked);
  // Its snapshot is of its state when it was added: empty, so a restore empties it.
  added->AddButton(dialog.DoCreateControl(actions.Action(0)));
  // Index 1 is the new toolbar, behind the fixture's own at 0.
  dialog.RestoreToolBar(1);
  EXPECT_EQ(added->ButtonCount(), 0);
}

}  // namespace
}  // namespace qm
