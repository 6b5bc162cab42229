/*
 * Checks how an action's update and execution travel: first to its list, then to the application,
 * then to the action's own event, stopping at the first that handles it. Chain records the stops
 * in a log and the tests compare that log, the returned flag and the enabled state. The later
 * tests cover the links that show an action and the lists that hold it, above all what happens
 * when either side is freed. The application object is shared by all tests, so hooks placed on it
 * have to be removed again.
 */
#include "platform/gui/Action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/ActionLink.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/Application.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

// Writes down which link of the chain was asked; each link handles as the row says.
struct Chain {
  Log log;
  bool listHandles = false;
  bool applicationHandles = false;

  void ListUpdate(TBasicAction*, bool& handled) {
    log.push_back("list update");
    // Written on each call, so a false here passes the request on to the next link of the chain.
    handled = listHandles;
  }
  void ListExecute(TBasicAction*, bool& handled) {
    log.push_back("list execute");
    handled = listHandles;
  }
  void ApplicationUpdate(TBasicAction*, bool& handled) {
    log.push_back("application update");
    handled = applicationHandles;
  }
  void ApplicationExecute(TBasicAction*, bool& handled) {
    log.push_back("application execute");
    handled = applicationHandles;
  }
  void OwnUpdate(TObject*) { log.push_back("OnUpdate"); }
  void OwnExecute(TObject*) { log.push_back("OnExecute"); }
};

// Hooks the application's events for one test and lets go of them after it.
class ApplicationHooks {
public:
  // The events point into the chain, so the chain must be declared before the hooks; it is then
  // destroyed after they have been cleared.
  explicit ApplicationHooks(Chain& chain) {
    Application().OnActionUpdate = TApplication::TActionEvent::Of<&Chain::ApplicationUpdate>(&chain);
    Application().OnActionExecute = TApplication::TActionEvent::Of<&Chain::ApplicationExecute>(&chain);
  }
  ~ApplicationHooks() {
    // Left in place, the events would call into a destroyed chain as soon as a later test updated
    // an action.
    Application().OnActionUpdate = {};
    Application().OnActionExecute = {};
  }
};

// One case: who handles the update, which events the action has, and what must come out. updateLog
// is the exact order of the stops, handled is what Update() returns, and enabledAfter is the state
// of an action that started enabled.
struct ChainRow {
  const char* name;
  bool listHandles;
  bool applicationHandles;
  bool onUpdate;
  bool onExecute;
  bool disableIfNoHandler;
  Log updateLog;
  bool handled;
  bool enabledAfter;
};

TEST(ActionUpdate, TheListThenTheApplicationThenTheActionsOwnEventThenTheNoHandlerRule) {
  const ChainRow rows[] = {
      {"the list handles it", true, false, true, true, true, {"list update"}, true, true},
      {"the application handles it", false, true, true, false, true, {"list update", "application update"}, true, true},
      {"its own event handles it",
       false, false, true, false, true, {"list update", "application update", "OnUpdate"}, true, true},
      {"nobody, with an execute handler", false, false, false, true, true, {"list update", "application update"}, false,
       true},
      {"nobody, without an execute handler", false, false, false, false, true, {"list update", "application update"},
       false, false},
      {"nobody, and it may stay enabled", false, false, false, false, false, {"list update", "application update"},
       false, true},
  };
  for (const ChainRow& row : rows) {
    // Take the second row: the list logs its stop and leaves handled false, the application logs
    // and sets it true, so OnUpdate is set but not reached and Update() returns true.
    SCOPED_TRACE(row.name);
    Chain chain;
    chain.listHandles = row.listHandles;
    chain.applicationHandles = row.applicationHandles;
    ApplicationHooks hooks(chain);
    TActionList list;
    list.OnUpdate = TActionList::TActionEvent::Of<&Chain::ListUpdate>(&chain);
    // Not deleted here, since a list frees the actions still in it when it goes.
    auto* action = new TAction;
    action->SetActionList(&list);
    if (row.onUpdate) action->OnUpdate = TBasicAction::TNotifyEvent::Of<&Chain::OwnUpdate>(&chain);
    if (row.onExecute) action->OnExecute = TBasicAction::TNotifyEvent::Of<&Chain::OwnExecute>(&chain);
    action->SetDisableIfNoHandler(row.disableIfNoHandler);
    // Update() must come before the other two checks, as it both fills the log and applies the
    // no-handler rule. The rule can disable the action, yet the result stays false: it doesn't
    // count as handling.
    EXPECT_EQ(action->Update(), row.handled);
    EXPECT_EQ(chain.log, row.updateLog);
    EXPECT_EQ(action->Enabled(), row.enabledAfter);
  }
}

TEST(ActionUpdate, TheNoHandlerRuleNeverEnablesADisabledAction) {
  TAction action;
  // An execute handler is present, so the rule has no reason to disable; the test shows that it
  // doesn't switch the action back on either.
  action.OnExecute = TBasicAction::TNotifyEvent(nullptr, [](void*, TObject*) {});
  action.SetEnabled(false);
  EXPECT_FALSE(action.Update());
  EXPECT_FALSE(action.Enabled());
}

TEST(ActionExecute, TheUpdateRunsFirstAndADisabledActionRunsNothing) {
  Chain chain;
  ApplicationHooks hooks(chain);
  TAction action;
  bool enable = false;
  struct Updater {
    // A reference, so the test can change the answer between the two calls without hooking the
    // event again.
    bool& enable;
    void Update(TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(enable); }
  } updater{enable};
  action.OnUpdate = TBasicAction::TNotifyEvent::Of<&Updater::Update>(&updater);
  action.OnExecute = TBasicAction::TNotifyEvent::Of<&Chain::OwnExecute>(&chain);

  // The application leaves the update unhandled, OnUpdate then disables the action, and Execute()
  // stops before any execute stop. Updater writes no log, hence the single entry.
  EXPECT_FALSE(action.Execute());
  EXPECT_EQ(chain.log, (Log{"application update"}));

  enable = true;
  chain.log.clear();
  EXPECT_TRUE(action.Execute());
  // With no list set, the chain begins at the application for the update as well as for the
  // execution.
  EXPECT_EQ(chain.log, (Log{"application update", "application execute", "OnExecute"}));
}

TEST(ActionExecute, TheListsHookTakesTheExecutionBeforeTheAction) {
  Chain chain;
  chain.listHandles = true;
  TActionList list;
  list.OnExecute = TActionList::TActionEvent::Of<&Chain::ListExecute>(&chain);
  auto* action = new TAction;
  action->SetActionList(&list);
  action->OnExecute = TBasicAction::TNotifyEvent::Of<&Chain::OwnExecute>(&chain);
  EXPECT_TRUE(action->Execute());
  // The list has no OnUpdate hook here, so the update that comes first leaves no trace in the log.
  EXPECT_EQ(chain.log, (Log{"list execute"}));
}

TEST(ActionExecute, AnActionNobodyRunsIsDisabledAndReportsFalse) {
  TAction action;
  EXPECT_FALSE(action.Execute());
  // The no-handler rule is in force without a call to SetDisableIfNoHandler: with nothing to run
  // it, the action ends up disabled.
  EXPECT_FALSE(action.Enabled());
}

// Counts what its action tells it.
class CountingLink : public TActionLink {
public:
  int changes = 0;
  bool showing = false;
  bool freed = false;
  void ActionChanged() override { ++changes; }
  bool ClientShowing() const override { return showing; }

protected:
  // Called while the action is being destroyed; it just sets a flag and doesn't touch the action.
  void ActionFreed() override { freed = true; }
};

TEST(ActionLinks, OnlyARealChangeIsToldAndAFreedActionLeavesItsLinks) {
  auto* action = new TAction;
  CountingLink link;
  link.SetAction(action);
  EXPECT_EQ(link.changes, 1) << "linking shows the action at once";
  action->SetCaption("コピー(&C)");
  action->SetCaption("コピー(&C)");
  action->SetEnabled(true);
  action->SetShortCut(scCtrl | 'C');
  action->SetShortCut(scCtrl | 'C');
  // One change from linking, one from the first caption and one from the first shortcut. The
  // repeated values and enabling an action that is already enabled add nothing.
  EXPECT_EQ(link.changes, 3);
  // An action has no showing state of its own here: the answer follows what its link reports.
  EXPECT_FALSE(action->Showing());
  link.showing = true;
  EXPECT_TRUE(action->Showing());

  delete action;
  EXPECT_TRUE(link.freed);
  // The link outlives its action, so it must drop the pointer; Execute() on an empty link then
  // returns false.
  EXPECT_EQ(link.Action(), nullptr);
  EXPECT_FALSE(link.Execute());
}

TEST(ActionLists, ActionsMoveBetweenListsAndAFreedListFreesThem) {
  TComponent form;
  auto* first = new TActionList(&form);
  TActionList second;
  auto* copy = new TAction(&form);
  auto* paste = new TAction(&form);
  copy->SetActionList(first);
  paste->SetActionList(first);
  EXPECT_EQ(paste->Index(), 1);
  // Joining the second list takes the action out of the first, so paste moves from index 1 to 0.
  copy->SetActionList(&second);
  EXPECT_EQ(first->ActionCount(), 1);
  EXPECT_EQ(paste->Index(), 0);
  EXPECT_EQ(second.Action(0), copy);

  delete paste;
  EXPECT_EQ(first->ActionCount(), 0);
  delete copy;
  EXPECT_EQ(second.ActionCount(), 0);

  auto* kept = new TAction(&form);
  // The name lets the test ask the form whether the action still exists without touching a pointer
  // that may be freed.
  kept->SetName("Kept");
  kept->SetActionList(first);
  delete first;
  EXPECT_EQ(form.FindComponent("Kept"), nullptr) << "the list frees what is in it";
}

}  // namespace
}  // namespace qm
