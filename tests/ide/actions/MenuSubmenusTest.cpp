// The menus at run time: the reopen and toolbar submenus rebuilt by the click that opening them
// makes, the character-code submenu given once, the clicked item named during its click, and the
// edit commands of the main menu updated as their menu opens.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "foundation/HistoryManager.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/MenuDefinitions.h"
#include "ide/actions/MenuFile.h"
#include "ide/actions/QnMenuItem.h"
#include "platform/gui/MainMenu.h"
#include "tests/ui/EditCommandFixture.h"
#include "ui/ActiveFormControl.h"

namespace qm {
namespace {

// The main window's side of the menus: two history managers whose entries are plain menu items
// under the client item, the entries' texts and the toolbars' visibility as the test sets them.
class MainWindowDouble : public TMainFormCommands {
public:
  // Both managers make their entries the same way but fill them from different vectors. The
  // vectors are read when an update runs, so a test can change them right up to the click.
  MainWindowDouble() {
    for (THistoryManager* manager : {&openFiles, &toolBars})
      manager->OnCreateHistory = [](TObject*, TComponent* client, TComponent*& object) {
        // The new item goes to two places: under the client item, where it becomes visible in the
        // submenu, and back through `object`, which is how the manager gets hold of it.
        auto* entry = new TMenuItem;
        static_cast<TMenuItem*>(client)->Add(entry);
        object = entry;
      };
    openFiles.OnUpdate = [this](TObject*, TComponent*) { Fill(openFiles, files); };
    toolBars.OnUpdate = [this](TObject*, TComponent*) { Fill(toolBars, toolBarNames); };
  }

  TActionList* MainActionList() override { return mainList; }
  TCustomHistoryManager* OpenFileHistoryManager() override { return &openFiles; }
  TCustomHistoryManager* ToolBarManager() override { return &toolBars; }
  int ToolBarCount() override { return static_cast<int>(toolBarVisible.size()); }
  // The index is used as it comes, so callers have to stay below ToolBarCount.
  bool ToolBarVisible(int index) override { return toolBarVisible[static_cast<size_t>(index)]; }
  void AddCharCodeMenu(TMenuItem& item) override { charCodeItems.push_back(&item); }

  TActionList* mainList = nullptr;
  THistoryManager openFiles;
  THistoryManager toolBars;
  std::vector<std::string> files;
  std::vector<std::string> toolBarNames;
  std::vector<bool> toolBarVisible;
  std::vector<TMenuItem*> charCodeItems;

private:
  static void Fill(THistoryManager& manager, const std::vector<std::string>& texts) {
    // The cast holds because OnCreateHistory above makes nothing but TMenuItem. Each call to
    // NextHistory moves on to the entry for the next text.
    for (const std::string& text : texts) static_cast<TMenuItem*>(manager.NextHistory())->SetCaption(text);
  }
};

// Captions of the direct children only; deeper levels are left out.
QStringList Texts(const TMenuItem& item) {
  QStringList texts;
  for (int i = 0; i < item.Count(); ++i) texts << QString::fromStdString(item.Item(i)->Caption());
  return texts;
}

class MenuSubmenus : public test::EditCommandFixture {
protected:
  void SetUp() override {
    EditCommandFixture::SetUp();
    CreateMainActions(*mainList);
    CreateEditorActions(*editorList);
    AssignCommandCodes(*mainList);
    CreateMenuActions();
    window.mainList = mainList;
    SetMainFormCommands(&window);
    ASSERT_TRUE(LoadMainMenu(menu->Items()));
  }
  // The owner goes first and takes the menu and both action lists with it, while the window and
  // the menus' own commands that the items refer to are still there. Only then are the global
  // pointers cleared.
  void TearDown() override {
    owner.reset();
    SetMainFormCommands(nullptr);
    FreeMenuActions();
    SetCurrentActionList(nullptr);
    EditCommandFixture::TearDown();
  }

  // The name must be that of an item already loaded, number included, as the result is
  // dereferenced without a check.
  TMenuItem& Item(const char* name) { return *static_cast<TMenuItem*>(owner->FindComponent(name)); }

  // Declared first so that the menu items, which the managers watch, go after them.
  MainWindowDouble window;
  // Must stand before the three pointers below, whose initialisers pass it on as the owner. They
  // are plain pointers because the owner deletes the objects.
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>();
  TActionList* mainList = new TActionList(owner.get());
  TActionList* editorList = new TActionList(owner.get());
  TMainMenu* menu = new TMainMenu(owner.get());
};

// Two ways of opening are tried, a direct click and the popup of the submenu, and both must refill
// the list. The second fill has one text where the first had two, so the surplus entry has to go
// as well.
TEST_F(MenuSubmenus, TheReopenListIsRebuiltEachTimeItOpens) {
  TMenuItem& reopen = Item("OpenFileList_Menu0");
  EXPECT_EQ(reopen.Caption(), "開き直す(&R)");
  window.files = {"&1 /w/a.pl", "&2 /w/b && c.pl"};
  reopen.Click();
  EXPECT_EQ(Texts(reopen), (QStringList{"&1 /w/a.pl", "&2 /w/b && c.pl"}));

  window.files = {"&1 /w/c.pl"};
  // Changing the vector tells the manager nothing. Invalidating marks its entries as out of date
  // so that the next opening asks for them again.
  window.openFiles.InvalidateAll();
  reopen.Submenu()->popup(QPoint(40, 10));
  EXPECT_EQ(Texts(reopen), QStringList{"&1 /w/c.pl"});
  reopen.Submenu()->hide();

  // The list is now stale on purpose. Opening the parent menu must leave the old "&1 /w/c.pl" in
  // place, though a newer text is waiting.
  window.files = {"&1 /w/d.pl"};
  window.openFiles.InvalidateAll();
  Item("File_Menu0").Submenu()->popup(QPoint(10, 10));
  EXPECT_EQ(Texts(reopen), QStringList{"&1 /w/c.pl"}) << "only its own submenu's opening rebuilds it";
  Item("File_Menu0").Submenu()->hide();
}

TEST_F(MenuSubmenus, TheToolbarListChecksTheVisibleToolbars) {
  TMenuItem& toolBarList = Item("ToolBarList_Menu0");
  window.toolBarNames = {"標準", "編集", "デバッグ"};
  window.toolBarVisible = {true, false, true};
  toolBarList.Click();
  ASSERT_EQ(Texts(toolBarList), (QStringList{"標準", "編集", "デバッグ"}));
  EXPECT_TRUE(toolBarList.Item(0)->Checked());
  EXPECT_FALSE(toolBarList.Item(1)->Checked());
  EXPECT_TRUE(toolBarList.Item(2)->Checked());

  // The manager is not invalidated here, so the three entries stay and only their check marks are
  // worked out again. There are now four visibilities for three entries, and index 3 has no item
  // to check.
  window.toolBarVisible = {false, true, true, true};
  toolBarList.Submenu()->popup(QPoint(40, 10));
  EXPECT_FALSE(toolBarList.Item(0)->Checked());
  EXPECT_TRUE(toolBarList.Item(1)->Checked()) << "a fourth toolbar without an entry is passed over";
  toolBarList.Submenu()->hide();
}

TEST_F(MenuSubmenus, TheCharacterCodeItemGetsItsSubmenuWhenTheEditorMenuIsRead) {
  // Given the same owner as the main menu, so that Item can find its items by name further down.
  TMainMenu& editorMenu = *new TMainMenu(owner.get());
  TActionList* const lists[] = {editorList};
  ASSERT_TRUE(LoadMenuFileEx(editorMenu.Items(), "Editor.mcf", lists));
  // The count also covers the main menu read in SetUp. One call in all, made for the editor's
  // item, means that the main menu caused none.
  ASSERT_EQ(window.charCodeItems.size(), 1u);
  EXPECT_EQ(window.charCodeItems[0], &Item("Editor_CharCode_Menu0"));
  EXPECT_EQ(window.charCodeItems[0]->Caption(), "文字コード(&C)");
}

// At file scope because RecordClicked is a plain function that cannot reach the fixture. It
// outlives a test run, so the test empties it before use.
std::vector<TMenuItem*> clickedDuringRun;
void RecordClicked(TObject*) { clickedDuringRun.push_back(ClickedMenuItem()); }

TEST_F(MenuSubmenus, TheClickedItemIsNamedOnlyWhileItsClickRuns) {
  auto* about = static_cast<TQnStdAction*>(FindMainAction("Help_About"));
  // Replaces what the command does, so the click runs the recorder from inside its own execution,
  // the one moment when ClickedMenuItem should answer.
  about->ExecuteProc = RecordClicked;
  clickedDuringRun.clear();
  EXPECT_EQ(ClickedMenuItem(), nullptr);
  Item("Help_About_Menu0").Click();
  EXPECT_EQ(clickedDuringRun, std::vector<TMenuItem*>{&Item("Help_About_Menu0")});
  EXPECT_EQ(ClickedMenuItem(), nullptr);

  // The exception passes through Click to the caller, so the clicked item has to be reset during
  // unwinding too, not just on a normal return.
  about->ExecuteProc = [](TObject*) { throw std::runtime_error("失敗"); };
  EXPECT_THROW(Item("Help_About_Menu0").Click(), std::runtime_error);
  EXPECT_EQ(ClickedMenuItem(), nullptr) << "also after a failing command";
}

TEST_F(MenuSubmenus, TheEditMenuUpdatesItsCommandsAsItOpens) {
  auto* edit = new QLineEdit(&form);
  edit->show();
  edit->setFocus();
  // The edit commands follow the active control. Without the focus on this field the checks below
  // would say nothing about its text, so the test stops here.
  ASSERT_EQ(GetActiveFormControl(), edit);
  edit->insert("テキスト");
  QMenu* editMenu = Item("Edit_Menu0").Submenu();
  editMenu->popup(QPoint(10, 10));
  EXPECT_FALSE(Item("Edit_Copy_Menu0").QtAction()->isEnabled()) << "nothing selected";
  EXPECT_TRUE(Item("Edit_SelectAll_Menu0").QtAction()->isEnabled());
  editMenu->hide();

  // Selects the first two of the four characters. The menu was hidden before this so that the next
  // popup is a fresh opening, which is when the commands are updated.
  edit->setSelection(0, 2);
  editMenu->popup(QPoint(10, 10));
  EXPECT_TRUE(Item("Edit_Copy_Menu0").QtAction()->isEnabled());
  EXPECT_TRUE(Item("Edit_Cut_Menu0").QtAction()->isEnabled());
  editMenu->hide();
}

}  // namespace
}  // namespace qm
