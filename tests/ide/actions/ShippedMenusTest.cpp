// The nine menu files the program ships, read from its share folder as the windows read them:
// each loads whole, and every item is a separator, a captioned parent of a submenu, or shows a
// command of the table, of the menus' own list or of the window that reads the file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/MenuDefinitions.h"
#include "ide/actions/MenuFile.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/PopupMenu.h"
#include "tests/ide/support/StandInCommandForm.h"

namespace qm {
namespace {

// A menu file and the commands it may use beyond the shared ones. An empty list means that the
// file must get by without any from its window.
struct TMenuFileRow {
  const char* file;
  // The commands of the window that reads the file, made in its own list.
  std::vector<const char*> windowCommands;
};

// Has to be defined before kMenuFiles, whose initialiser reads it; objects in one source file are
// initialised in the order they are written.
const std::vector<const char*> kToggles = {"ToolWindow_ToggleDock", "ToolWindow_ToggleView"};

// `names` is taken by value because it is extended and returned, which leaves the shared list
// `more` untouched for the next row.
std::vector<const char*> With(std::vector<const char*> names, const std::vector<const char*>& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

const TMenuFileRow kMenuFiles[] = {
    {"MainMenu.mcf", {}},
    {"Editor.mcf", {}},
    {"Message.mcf", With({"Message_Jmp", "Message_Copy", "Message_CopyAll", "Message_ClearCheckMsg",
                          "Message_ClearError", "Message_Save"}, kToggles)},
    {"WinBar.mcf", {"ToolWindow_ToggleDock"}},
    {"BreakPoint.mcf", With({"BreakPoint_Add", "BreakPoint_Delete", "BreakPoint_ToggleEnable",
                             "BreakPoint_DeleteAll", "BreakPoint_DisableAll", "BreakPoint_EnableAll",
                             "BreakPoint_Jmp", "BreakPoint_Edit"}, kToggles)},
    {"CGICue.mcf", With({"CGI_Resume", "CGI_Stop", "CGI_Delete", "CGI_Clear", "CGI_ToggleToolbar"}, kToggles)},
    {"Project.mcf", With({"Project_JmpSource", "Project_SetDebugTarget", "Project_SaveSource",
                          "Project_SaveAsSource", "Project_WriteProtect", "Project_ToggleToolbar"}, kToggles)},
    {"CodeExplore.mcf", With({"CodeExplore_Jmp"}, kToggles)},
    {"Watch.mcf", With({"Watch_Add", "Watch_Delete", "Watch_ToggleEnable", "Watch_DeleteAll",
                        "Watch_EnableAll", "Watch_DisableAll", "Watch_Edit"}, kToggles)},
};

class ShippedMenus : public testing::Test, public test::TStandInCommandForm {
protected:
  // Every item that is neither a separator, nor a parent with a caption, nor linked.
  static void CollectUnresolved(const TMenuItem& item, std::vector<std::string>& unresolved) {
    for (int i = 0; i < item.Count(); ++i) {
      const TMenuItem& child = *item.Item(i);
      // Both conditions are needed. A parent without a caption, or a captioned item with neither
      // children nor a command, counts as unresolved; the second is what a misspelt command name
      // leaves behind.
      const bool parent = child.Count() > 0 && !child.Caption().empty();
      if (!child.IsLine() && !parent && !child.Action()) unresolved.push_back(child.Name());
      CollectUnresolved(child, unresolved);
    }
  }
};

TEST_F(ShippedMenus, EveryFileLoadsWholeAndEveryNameIsACommand) {
  for (const TMenuFileRow& row : kMenuFiles) {
    SCOPED_TRACE(row.file);
    TPopupMenu menu;
    TActionList windowList;
    // Must come before the loop below, which makes the window's commands in whichever list is
    // current.
    SetCurrentActionList(&windowList);
    for (const char* name : row.windowCommands)
      CreateEventAction(name, name, "", "", TBasicAction::TNotifyEvent(), TBasicAction::TNotifyEvent());
    TActionList* const lists[] = {editorList, &windowList};
    // Each file is given exactly one list: Editor.mcf the first element, the others the second. An
    // editor command in, say, Watch.mcf would therefore stay unresolved and not be found by
    // accident.
    const std::span<TActionList* const> given = std::string(row.file) == "Editor.mcf"
                                                    ? std::span<TActionList* const>(lists, 1)
                                                    : std::span<TActionList* const>(lists + 1, 1);
    EXPECT_TRUE(LoadMenuFileEx(menu.Items(), row.file, given));
    EXPECT_GT(menu.Items().Count(), 0);
    // Names are gathered and compared with an empty vector so that a failure prints the items at
    // fault instead of a mere count.
    std::vector<std::string> unresolved;
    CollectUnresolved(menu.Items(), unresolved);
    EXPECT_EQ(unresolved, std::vector<std::string>{});
    // The list is local to this turn of the loop, so the global pointer must let go of it before
    // it is destroyed.
    SetCurrentActionList(nullptr);
  }
}

// The commands an item tree shows, by name.
void CollectCommands(const TMenuItem& item, std::multiset<std::string>& names) {
  for (int i = 0; i < item.Count(); ++i) {
    // An item without a command yields a null pointer, which the cast passes on as null, so
    // separators and plain parents add nothing.
    if (const auto* action = dynamic_cast<const TComponent*>(item.Item(i)->Action())) names.insert(action->Name());
    CollectCommands(*item.Item(i), names);
  }
}

// The names go into a multiset so that a count of 1 rules out both a command missing from the menu
// and one shown twice.
TEST_F(ShippedMenus, TheMainMenuHoldsEveryMainCommandOnceUnderItsCategory) {
  auto& menu = *new TMainMenu(form.get());
  ASSERT_TRUE(LoadMainMenu(menu.Items()));
  std::multiset<std::string> names;
  CollectCommands(menu.Items(), names);
  for (int i = 0; i < mainList->ActionCount(); ++i) EXPECT_EQ(names.count(mainList->Action(i)->Name()), 1u) << i;
  // The two list commands are in the menus' own list and not in the main one, so the loop above
  // does not cover them.
  EXPECT_EQ(names.count(kOpenFileListName), 1u);
  EXPECT_EQ(names.count(kToolBarListName), 1u);

  const std::vector<std::string> captions = {"ファイル(&F)", "編集(&E)", "検索(&S)", "表示(&V)", "プロジェクト(&P)",
                                             "デバッグ(&D)", "ツール(&T)", "ウィンドウ(&W)", "ヘルプ(&H)"};
  ASSERT_EQ(menu.Items().Count(), static_cast<int>(captions.size()));
  for (int i = 0; i < menu.Items().Count(); ++i) {
    const TMenuItem& parent = *menu.Items().Item(i);
    EXPECT_EQ(parent.Caption(), captions[static_cast<size_t>(i)]);
    EXPECT_EQ(parent.Action(), nullptr);
    for (int j = 0; j < parent.Count(); ++j) {
      const auto* action = dynamic_cast<const TContainedAction*>(parent.Item(j)->Action());
      // Passes over separators, submenu parents and the menus' own commands, which belong to
      // another list. Only direct children of a top-level item are compared; deeper ones are not.
      if (!action || action->ActionList() != mainList) continue;
      // Rebuilds the parent's caption from the command's category. For "ファイル(&F)" the last two
      // bytes are "F)", the one taken is "F", and "ファイル" + "(&" + "F" + ")" gives the caption
      // back. This needs the caption to end in a one-byte access key and a bracket.
      EXPECT_EQ(action->Category() + "(&" + parent.Caption().substr(parent.Caption().size() - 2, 1) + ")",
                parent.Caption())
          << action->Name();
    }
  }
  EXPECT_NE(form->FindComponent("OpenFileList_Menu0"), nullptr) << "items belong to the menu's owner";
}

}  // namespace
}  // namespace qm
