// Extra shortcuts run from the application's key presses, offscreen. Keys go through the real
// delivery: to the window, then its focus widget, then up the parents while nobody takes them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "tests/ui/ShortCutTargetDoubles.h"
#include "ui/MultiShortCut.h"

namespace qm {
namespace {

// Counts the presses of other keys than modifiers that reach it.
class TCountingEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  int presses = 0;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt) ++presses;
    // The base class enters the text and ignores the keys it has no use for, which is what lets
    // those travel on to the parents.
    QLineEdit::keyPressEvent(event);
  }
};

// Target for method bindings. They are made from its address, so it has to live as long as a
// binding may still run.
struct TMethodLog {
  void Run(TObject*) { ++runs; }
  int runs = 0;
};

constexpr TShortCut kCtrlShiftI = 0x6049;

// A window whose focus is in an edit inside a panel, with a Qt action on the same key as the binding.
class MultiShortCutTest : public testing::Test {
protected:
  void SetUp() override {
    SetKeyboardLayout(TKeyboardLayout::US);
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new QWidget(&window);
    layout->addWidget(panel);
    edit = new TCountingEdit(panel);
    // A witness: qtActionRuns goes up only when Qt's own shortcut handling gets the key.
    qtAction = new QAction(&window);
    qtAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    window.addAction(qtAction);
    QObject::connect(qtAction, &QAction::triggered, [this] { ++qtActionRuns; });
    window.show();
    window.activateWindow();
    // Keys go to the focus widget of the active window, so the focus is set and checked once the
    // window is active; otherwise the tests would press keys that no edit receives.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
  }

  // Sends to the native window and not to the edit, because a key sent straight to a widget would
  // skip Qt's shortcut handling. The window must have been shown before, as it has no handle until
  // then.
  void Press(QWidget& top, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(top.windowHandle(), key, modifiers);
  }

  // Owns the edit and the Qt action through the Qt parent chain, so neither is deleted by hand.
  QWidget window;
  TCountingEdit* edit = nullptr;
  QAction* qtAction = nullptr;
  int qtActionRuns = 0;
  TMultiShortCut shortCuts;
};

TEST_F(MultiShortCutTest, ABoundKeyRunsItsTargetOnceAndGoesNoFurther) {
  test::TRecordingAction action;
  ASSERT_TRUE(shortCuts.AddShortCut(kCtrlShiftI, &action));
  Press(window, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(action.executions, 1);
  EXPECT_EQ(edit->presses, 0) << "the focused edit gets nothing";
  EXPECT_EQ(qtActionRuns, 0) << "Qt's own shortcuts never see the key";
}

TEST_F(MultiShortCutTest, AKeyWhoseActionDidNotRunGoesOnAndRunsNothingTwice) {
  test::TRecordingAction refusing(false);
  shortCuts.AddShortCut(kCtrlShiftI, &refusing);
  // The edit ignores Ctrl+Shift+I, so the press travels up through the panel to the window.
  Press(window, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  // The press is delivered again at each widget on its way up, so a handler that tried the binding
  // at each delivery would count more than one.
  EXPECT_EQ(refusing.executions, 1);
  EXPECT_EQ(edit->presses, 1);
}

TEST_F(MultiShortCutTest, UnboundKeysReachTheFocusedEdit) {
  test::TRecordingAction action;
  shortCuts.AddShortCut(kCtrlShiftI, &action);
  Press(window, Qt::Key_A);
  Press(window, Qt::Key_B);
  // Has the bound letter but lacks Shift, so it must not match. The edit counts it as the third
  // press although it enters no text.
  Press(window, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "ab");
  EXPECT_EQ(edit->presses, 3);
  EXPECT_EQ(action.executions, 0);
}

TEST_F(MultiShortCutTest, NothingRunsWhileAModalDialogIsOpen) {
  test::TRecordingAction action;
  shortCuts.AddShortCut(kCtrlShiftI, &action);
  QDialog dialog(&window);
  auto* dialogEdit = new QLineEdit(&dialog);
  dialog.setModal(true);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialogEdit->setFocus();
  Press(dialog, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  // Shows that the dialog does receive keys, so the zero executions are not due to a press that
  // got lost.
  Press(dialog, Qt::Key_X);
  EXPECT_EQ(action.executions, 0);
  EXPECT_EQ(dialogEdit->text(), "x");
}

TEST_F(MultiShortCutTest, ADestroyedTargetLosesItsBinding) {
  auto action = std::make_unique<test::TRecordingAction>();
  auto menuItem = std::make_unique<test::TRecordingMenuItem>();
  shortCuts.AddShortCut(kCtrlShiftI, action.get());
  shortCuts.AddMenuItem(0x4049, menuItem.get());
  // No call removes the binding; it has to go with its target. The menu item's binding stays,
  // which is why the count is 1 and not 0.
  action.reset();
  EXPECT_EQ(shortCuts.Count(), 1);
  Press(window, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(qtActionRuns, 1) << "the key is unbound now, free for Qt's shortcut on it";
  menuItem.reset();
  EXPECT_EQ(shortCuts.Count(), 0);
}

TEST_F(MultiShortCutTest, EachShortCutIsBoundOnceAndRunsItsKindOfTarget) {
  test::TRecordingAction action;
  test::TRecordingMenuItem menuItem;
  TMethodLog method;
  // The values 0x78, 0x2078, 0x4078, 0x8078 and 0xA078 differ in their upper part only, so a
  // lookup has to compare the whole value to reach the right target.
  EXPECT_TRUE(shortCuts.AddShortCut(0x78, &action));
  EXPECT_TRUE(shortCuts.AddMenuItem(0x2078, &menuItem));
  EXPECT_TRUE(shortCuts.AddMethod(0x4078, TShortCutMethod::Of<&TMethodLog::Run>(&method)));
  // An empty method and a null menu item can be bound and take up their shortcut; it is running
  // them that returns false.
  EXPECT_TRUE(shortCuts.AddMethod(0x8078, {}));
  EXPECT_TRUE(shortCuts.AddMenuItem(0xA078, nullptr));
  // 0x78 is taken, so this is refused and the first binding stays. That is why method.runs ends at
  // 1, from 0x4078 alone.
  EXPECT_FALSE(shortCuts.AddMethod(0x78, TShortCutMethod::Of<&TMethodLog::Run>(&method)));

  EXPECT_TRUE(shortCuts.DoShortCut(0x78));
  EXPECT_TRUE(shortCuts.DoShortCut(0x2078));
  EXPECT_TRUE(shortCuts.DoShortCut(0x4078));
  EXPECT_FALSE(shortCuts.DoShortCut(0x8078)) << "a method that is not assigned";
  EXPECT_FALSE(shortCuts.DoShortCut(0xA078)) << "a menu item that is not there";
  EXPECT_FALSE(shortCuts.DoShortCut(0x79));
  EXPECT_EQ(action.executions, 1);
  EXPECT_EQ(menuItem.clicks, 1);
  EXPECT_EQ(method.runs, 1);

  shortCuts.Clear();
  EXPECT_EQ(shortCuts.Count(), 0);
  EXPECT_FALSE(shortCuts.DoShortCut(0x78));
}

TEST_F(MultiShortCutTest, AKeyWithoutAVirtualKeyRunsNothing) {
  TMethodLog method;
  shortCuts.AddMethod(0, TShortCutMethod::Of<&TMethodLog::Run>(&method));
  // If a missing virtual key were taken as zero, the Ctrl press below would look just like this
  // binding and run the method.
  shortCuts.AddMethod(scCtrl, TShortCutMethod::Of<&TMethodLog::Run>(&method));
  Press(window, Qt::Key_LaunchMail, Qt::ControlModifier);
  EXPECT_FALSE(shortCuts.DoShortCut(0));
  EXPECT_EQ(method.runs, 0);
}

}  // namespace
}  // namespace qm
