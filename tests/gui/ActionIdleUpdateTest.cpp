/*
 * Checks when a shared updater refreshes actions: after events reach the loop, at most once per
 * interval, and just for actions that are on screen. A test shows a form, feeds the loop with
 * messages or repaints, and compares the updater's pass count with the counters in the actions.
 * The updater is a single instance that outlives each test, so the tests measure from a pass count
 * read at the start and never from zero.
 */
#include "platform/gui/ActionIdleUpdate.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QWidget>

#include "platform/gui/Action.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"
#include "tests/gui/RunLoopUntil.h"

namespace qm {
namespace {

class PaintCounter : public QWidget {
public:
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

struct CountedAction {
  TAction action;
  int updates = 0;
  // The event keeps the address of this object, so a CountedAction has to stay where it was built;
  // a copy would still count into the first one.
  CountedAction() { action.OnUpdate = TBasicAction::TNotifyEvent::Of<&CountedAction::Updated>(this); }
  void Updated(TObject*) { ++updates; }
};

// A shown form with a menu bar: one action on the bar, one inside a closed submenu, one
// on nothing at all.
struct ShownForm {
  // Declared first and so destroyed last, after the menu whose bar becomes its child.
  PaintCounter form;
  TMainMenu menu;
  CountedAction onBar;
  CountedAction inSubmenu;
  CountedAction onNothing;
  THiddenWindow receiver;
  // Counts WM_USER alone, so other messages to the window don't disturb a test that waits for an
  // exact number.
  int messages = 0;

  ShownForm() {
    menu.MenuBar()->setParent(&form);
    auto* view = new TMenuItem;
    menu.Items().Add(view);
    view->SetAction(&onBar.action);
    auto* hidden = new TMenuItem;
    view->Add(hidden);
    hidden->SetAction(&inSubmenu.action);
    receiver.SetWndProc([this](TMessage& message) {
      if (message.Msg == WM_USER) ++messages;
    });
    form.resize(200, 100);
    form.show();
  }
};

TActionIdleUpdate& Updater() { return TActionIdleUpdate::Instance(); }

// Waits until no pass has run or been owed for twenty wake-ups: the form's showing is over.
bool Settle() {
  // Both a pass that is owed and one that has just run set the count back to 0, so nineteen quiet
  // wake-ups followed by a pass start again from the beginning.
  uint64_t seen = Updater().PassCount();
  int quiet = 0;
  return test::RunLoopUntil([&] {
    if (Updater().Pending() || Updater().PassCount() != seen) {
      seen = Updater().PassCount();
      quiet = 0;
      return false;
    }
    return ++quiet >= 20;
  });
}

TEST(ActionIdleUpdate, AfterSomethingHappensOnlyActionsOnScreenAreUpdated) {
  ShownForm shown;
  ASSERT_TRUE(test::RunLoopUntil([&] { return shown.onBar.updates > 0 && !Updater().Pending(); }));
  // Read once nothing is pending, so a later rise comes from the posted message and not from
  // showing the form.
  const int before = shown.onBar.updates;
  PostMessage(&shown.receiver, WM_USER);
  ASSERT_TRUE(test::RunLoopUntil([&] { return shown.onBar.updates > before; }));
  EXPECT_EQ(shown.inSubmenu.updates, 0) << "a closed submenu updates its actions when it opens";
  EXPECT_EQ(shown.onNothing.updates, 0);
}

TEST(ActionIdleUpdate, NoPassRunsWhileNothingHappensNorForRepaintingAlone) {
  ShownForm shown;
  ASSERT_TRUE(Settle());
  const uint64_t passes = Updater().PassCount();
  test::RunLoopIdle(30);
  EXPECT_EQ(Updater().PassCount(), passes);

  // Waiting for a real paint proves that the repaint took place; without it the unchanged pass
  // count would say nothing.
  const int paints = shown.form.paints;
  shown.form.update();
  ASSERT_TRUE(test::RunLoopUntil([&] { return shown.form.paints > paints; }));
  test::RunLoopIdle(10);
  EXPECT_EQ(Updater().PassCount(), passes);
  EXPECT_FALSE(Updater().Pending());
}

TEST(ActionIdleUpdate, ABurstOfActivityWaitsForTheIntervalAndGivesOnePass) {
  ShownForm shown;
  TManualTickClock clock;
  // A pass run by hand under the manual clock starts the interval that the burst then has to wait
  // out.
  Updater().RunPass();
  const uint64_t passes = Updater().PassCount();
  for (int i = 0; i < 5; ++i) PostMessage(&shown.receiver, WM_USER);
  ASSERT_TRUE(test::RunLoopUntil([&] { return shown.messages == 5; }));
  test::RunLoopIdle(10);
  EXPECT_TRUE(Updater().Pending());
  EXPECT_EQ(Updater().PassCount(), passes);

  // One millisecond short of the interval the pass is still owed; the next Advance(1) completes it
  // and the five messages share one pass.
  clock.Advance(TActionIdleUpdate::kIntervalMs - 1);
  test::RunLoopIdle(5);
  EXPECT_EQ(Updater().PassCount(), passes);
  clock.Advance(1);
  ASSERT_TRUE(test::RunLoopUntil([&] { return Updater().PassCount() > passes; }));
  test::RunLoopIdle(10);
  EXPECT_EQ(Updater().PassCount(), passes + 1);
  EXPECT_FALSE(Updater().Pending());
}

TEST(ActionIdleUpdate, AnActionFreedByAnotherActionsUpdateIsSkipped) {
  ShownForm shown;
  auto* doomed = new CountedAction;
  auto* item = new TMenuItem;
  shown.menu.Items().Add(item);
  item->SetAction(&doomed->action);
  struct Killer {
    // A reference to the test's own pointer, so that clearing it here is seen by the check after
    // the pass.
    CountedAction*& doomed;
    void Update(TObject*) {
      delete doomed;
      doomed = nullptr;
    }
  } killer{doomed};
  shown.onBar.action.OnUpdate = TBasicAction::TNotifyEvent::Of<&Killer::Update>(&killer);
  Updater().RunPass();
  EXPECT_EQ(doomed, nullptr);
  Updater().RunPass();  // AddressSanitizer watches the freed action stay out of it
}

}  // namespace
}  // namespace qm
