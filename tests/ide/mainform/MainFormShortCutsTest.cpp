// The key bindings from the stored map: commands through MultiShortCut1 with their first key
// shown in the menus, the editor's commands in the key map, and the key map handed to every
// editor window.
#include "editor/control/FuncCode.h"
#include "ide/actions/QnStdAction.h"
#include "ide/actions/ShortCutCommands.h"
#include "platform/gui/KeyCodes.h"
#include "tests/ide/mainform/MainFormMessagesFixture.h"
#include "ui/MultiShortCut.h"
#include "ui/SCCommand.h"
#include "ui/ShortCutManager.h"

namespace qm {
namespace {

using handlertest::TLog;

// Shared by all the tests here, as CountRun is a plain function with no state of its own. Each
// test sets it to 0 before it counts.
int runs = 0;
void CountRun(TObject*) { ++runs; }

class MainFormShortCuts : public handlertest::MainFormFixture {
protected:
  TQnStdAction& Command(const char* name) {
    auto* action = dynamic_cast<TQnStdAction*>(FindAction(form->ActionList1(), name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
  }

  // Returns the code bound to the key in the global key map, or -1 when there is none: the
  // lookup's own result is ignored, and a miss leaves the starting value in place.
  static int32_t KeyCode(TShortCut shortCut) {
    int32_t code = -1;
    KeyControler->GetFuncCode(shortCut, code);
    return code;
  }
};

TEST_F(MainFormShortCuts, TheDefaultMapRunsCommandsThroughTheMultiKeyTableAndEditorKeysThroughTheKeyMap) {
  TQnStdAction& run = Command("Debug_Run");
  // Replaces what the command does, so that the key can be tried without starting a run.
  run.ExecuteProc = CountRun;
  runs = 0;
  form->ApplyShortCuts();

  // The codes of the function keys follow one another, so F1 plus 8 is F9, and F1 plus 4 in the
  // next test is F5.
  EXPECT_TRUE(form->MultiShortCut1().DoShortCut(VK_F1 + 8));
  EXPECT_EQ(runs, 1) << "F9 runs Debug_Run";
  EXPECT_EQ(run.ShortCut(), VK_F1 + 8) << "shown beside its menu items";
  EXPECT_EQ(KeyCode(VK_UP), FuncCodeValue(TFuncCode::CaretUp));
  EXPECT_EQ(FuncCodeValue(TFuncCode::CaretUp), 1);
  EXPECT_FALSE(form->MultiShortCut1().DoShortCut(VK_UP)) << "an editor key is no command";
}

TEST_F(MainFormShortCuts, AStoredMapReplacesTheBindingsAndMayBindThePageSwitches) {
  // Applies the default map first. The checks below can then show that the second call removes the
  // old bindings and does not just add new ones.
  form->ApplyShortCuts();
  TQnStdAction& run = Command("Debug_Run");
  TQnStdAction& step = Command("Debug_Step");
  run.ExecuteProc = CountRun;
  step.ExecuteProc = CountRun;

  TShortCutData& map = IDEConfig->ShortCuts();
  map.Clear();
  // The action's tag is the command code a map is keyed by. The same code may be added twice: both
  // keys run the command, and the one added first is shown in the menu.
  map.AddShortCut(run.Tag(), scCtrl | VK_RETURN);
  map.AddShortCut(run.Tag(), VK_F1 + 4);
  map.AddShortCut(FuncCodeValue(TFuncCode::PageLeft), scAlt | VK_PRIOR);
  map.AddShortCut(FuncCodeValue(TFuncCode::PageRight), scAlt | VK_NEXT);
  map.AddShortCut(FuncCodeValue(TFuncCode::CaretUp), scCtrl | 'P');
  form->ApplyShortCuts();

  runs = 0;
  EXPECT_TRUE(form->MultiShortCut1().DoShortCut(scCtrl | VK_RETURN));
  EXPECT_TRUE(form->MultiShortCut1().DoShortCut(VK_F1 + 4));
  EXPECT_EQ(runs, 2) << "both keys of Debug_Run";
  EXPECT_EQ(run.ShortCut(), scCtrl | VK_RETURN) << "the first key is the one shown";
  EXPECT_FALSE(form->MultiShortCut1().DoShortCut(VK_F1 + 8)) << "the default key is gone";
  EXPECT_EQ(step.ShortCut(), 0) << "a command the map leaves out has no key";
  // Of the five stored keys, the two for Debug_Run go to this table and the three editor keys to
  // the key map.
  EXPECT_EQ(form->MultiShortCut1().Count(), 2);

  EXPECT_EQ(KeyCode(scAlt | VK_PRIOR), FuncCodeValue(TFuncCode::PageLeft));
  EXPECT_EQ(KeyCode(scAlt | VK_NEXT), FuncCodeValue(TFuncCode::PageRight));
  EXPECT_EQ(KeyCode(scCtrl | 'P'), FuncCodeValue(TFuncCode::CaretUp));
  EXPECT_EQ(KeyCode(VK_UP), -1) << "the key map starts empty";
  EXPECT_EQ(KeyControler->GetCount(), 3);
}

// The catalogue lists these two commands under each other's codes; a stored map keeps the
// catalogue's codes, and its keys must still run the command the user gave them to.
TEST_F(MainFormShortCuts, AKeyStoredForACommandRunsThatCommandWhereTheCatalogueCodeDiffers) {
  struct TRow {
    const char* catalogueName;
    const char* action;
    TShortCut key;
  };
  const TRow rows[] = {
      {"SetCGIParam", "Option_CGIParam", scCtrl | scShift | 'G'},
      {"SetOutputFile", "Option_OutFile", scCtrl | scShift | 'O'},
      {"SetInputFile", "Option_InFile", scCtrl | scShift | 'F'},
  };
  TShortCutManager catalogue;
  RegisterShortCutCommands(catalogue);
  TShortCutData& map = IDEConfig->ShortCuts();
  map.Clear();
  for (const TRow& row : rows) {
    // The code is looked up by the catalogue's name and not taken from the action's tag, since for
    // some of these commands the two differ. This is what a map stored by the user would hold.
    const TSCCommand* command = catalogue.CommandByName(row.catalogueName);
    ASSERT_NE(command, nullptr) << row.catalogueName;
    map.AddShortCut(command->Code(), row.key);
  }
  form->ApplyShortCuts();
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.catalogueName);
    TQnStdAction& action = Command(row.action);
    action.ExecuteProc = CountRun;
    runs = 0;
    EXPECT_TRUE(form->MultiShortCut1().DoShortCut(row.key));
    EXPECT_EQ(runs, 1);
    // Running the right command is not enough: the key must also appear at that command's menu
    // item and not at the one sharing the code.
    EXPECT_EQ(action.ShortCut(), row.key) << "shown beside its own menu item";
    action.ExecuteProc = nullptr;
  }
  ASSERT_EQ(map.Entries().size(), 3u);
  // Any translation of codes happens while the keys are applied. The map itself must not be
  // rewritten, or applying it a second time would translate a code already translated.
  EXPECT_EQ(map.Entries().front().Key, 33373) << "the stored code is left as it is";
}

TEST_F(MainFormShortCuts, TheKeyMapGoesToEveryEditorWindowFromTheLastToTheFirst) {
  AddMDIChild("editor1", true);
  AddMDIChild("browser", false);
  AddMDIChild("editor2", true);
  // The children were added as editor1, browser, editor2. Going from the last to the first gives
  // editor2 and then editor1, and the browser is passed over because it is not an editor window.
  form->ApplyKeyMapToEditors();
  EXPECT_EQ(TakeLog(), (TLog{"key map editor2", "key map editor1"}));
}

}  // namespace
}  // namespace qm
