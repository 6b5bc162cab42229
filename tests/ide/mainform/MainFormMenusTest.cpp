// The menus the main window fills at run time: the open-file menu of projects and files, the
// debug-target and run-parameter menus, the toolbar menu and the character-code submenu, each
// rebuilt as it opens once its history has changed, and what their items do.
#include <QCoreApplication>
#include <QMenu>

#include "foundation/DocFileHistory.h"
#include "foundation/HistoryManager.h"
#include "foundation/LineHistory.h"
#include "ide/actions/QnMenuItem.h"
#include "ide/actions/QnStdAction.h"
#include "platform/gui/PopupMenu.h"
#include "tests/ide/mainform/MainFormMessagesFixture.h"

namespace qm {
namespace {

using handlertest::TLog;

// Reads the captions in item order, with a separator showing up as "-", so that a single
// comparison checks the number of items, their order and where the lines stand.
std::vector<std::string> Captions(const TMenuItem& menu) {
  std::vector<std::string> captions;
  for (int i = 0; i < menu.Count(); ++i) captions.push_back(menu.Item(i)->Caption());
  return captions;
}

// The two vectors run in parallel: an index means the same toolbar in both, and neither access is
// range-checked. Count comes from captions alone, so a test that adds a toolbar has to push an
// entry to visible as well.
class TToolBarsDouble : public TToolBarsLink {
public:
  explicit TToolBarsDouble(TLog& log) : log_(log) {}
  std::vector<std::string> captions{"標準", "デバッグ"};
  std::vector<bool> visible{true, false};

  void LoadToolBars() override {}
  void SaveToolBars() override {}
  int32_t Count() const override { return static_cast<int32_t>(captions.size()); }
  std::string Caption(int32_t index) const override { return captions[static_cast<size_t>(index)]; }
  bool Visible(int32_t index) const override { return visible[static_cast<size_t>(index)]; }
  // Stores the new state besides logging it, so that a menu opened afterwards reads it back
  // through Visible.
  void SetVisible(int32_t index, bool shown) override {
    visible[static_cast<size_t>(index)] = shown;
    log_.push_back(captions[static_cast<size_t>(index)] + (shown ? " shown" : " hidden"));
  }
  bool CustomizeShowing() const override { return false; }
  void Customize() override { log_.push_back("customize"); }
  void CloseCustomize() override {}

private:
  TLog& log_;
};

class MainFormMenus : public handlertest::MainFormFixture {
protected:
  // Opens the pop-up menu as the user would, and closes it again.
  static TMenuItem& Opened(TPopupMenu& menu) {
    // popup() returns at once, where exec() would wait for a choice, so the test can go on while
    // the menu has still passed through its showing, the moment at which it is refilled. The
    // returned root item stays the same through later rebuilds; the tests keep the reference and
    // read it again after reopening.
    menu.Menu()->popup(QPoint(20, 20));
    menu.Menu()->hide();
    return menu.Items();
  }
};

TEST_F(MainFormMenus, TheOpenFileMenuShowsProjectsASeparatorAndFilesNumberedOn) {
  TMenuItem& menu = Opened(form->FileHistoryPopupMenu());
  EXPECT_EQ(Captions(menu), std::vector<std::string>{"(なし)"});
  // The none item is a placeholder: clicking it must reach none of the doubles.
  menu.Item(0)->Click();
  EXPECT_TRUE(TakeLog().empty());

  // The latest addition goes to the top, so a.qnp, added second, becomes entry 0 and b.qnp entry
  // 1.
  OpenProjectHistory->Add("/w/b.qnp");
  OpenProjectHistory->Add("/w/a.qnp");
  OpenFileHistory->SetMaxCount(40);
  // Counting down makes f0 the newest of the forty scripts. The page added next is the 41st name
  // for 40 places, which pushes out f39, the first one added.
  for (int i = 39; i >= 0; --i) OpenFileHistory->AddEx("/w/f" + std::to_string(i) + ".pl", TCharCode::ccEUCJP);
  OpenFileHistory->AddEx("/w/page.html", TCharCode::ccUTF8);
  ASSERT_EQ(OpenFileHistory->Count(), 40) << "the oldest fell off";

  Opened(form->FileHistoryPopupMenu());
  // Two projects, one line and 40 files make 43 items, so the last index is 42.
  ASSERT_EQ(menu.Count(), 2 + 1 + 40);
  EXPECT_EQ(menu.Item(0)->Caption(), "&0 /w/a.qnp");
  EXPECT_EQ(menu.Item(1)->Caption(), "&1 /w/b.qnp");
  EXPECT_TRUE(menu.Item(2)->IsLine());
  EXPECT_EQ(menu.Item(3)->Caption(), "&2 /w/page.html");
  EXPECT_EQ(menu.Item(4)->Caption(), "&3 /w/f0.pl");
  // The line at index 2 takes a place but no number, so from index 3 on the entry number is the
  // index less one. Index 32 is entry 31, which is V when 0 to 9 are followed by A to V. The
  // script number is the index less four, because the page and the three items above it come
  // first: 32 - 4 gives f28.
  EXPECT_EQ(menu.Item(32)->Caption(), "&V /w/f28.pl");
  EXPECT_EQ(menu.Item(33)->Caption(), "/w/f29.pl") << "no accelerator from the 33rd entry on";
  EXPECT_EQ(menu.Item(42)->Caption(), "/w/f38.pl");

  // One click for each route: a project goes to the project link, a web page to the browser, and a
  // script to the editor windows with the character code stored beside its name.
  menu.Item(1)->Click();
  menu.Item(3)->Click();
  menu.Item(42)->Click();
  EXPECT_EQ(TakeLog(), (TLog{"open project /w/b.qnp", "browse /w/page.html",
                             "open file /w/f38.pl code " + std::to_string(static_cast<int>(TCharCode::ccEUCJP))}));

  // Both histories have to be empty for the none item; with either one filled the menu would list
  // entries.
  OpenProjectHistory->Assign(std::vector<std::string>{});
  OpenFileHistory->Clear();
  Opened(form->FileHistoryPopupMenu());
  EXPECT_EQ(Captions(menu), std::vector<std::string>{"(なし)"}) << "emptied histories leave the none item";
}

TEST_F(MainFormMenus, TheMainMenusReopenItemIsFilledByTheSameManager) {
  TMenuItem reopen;
  // A menu item outside the pop-up menu is registered as a further client and filled on request by
  // UpdateClient. Its list starts with a separator even with no project stored, and the line takes
  // no number, so the file is still &0.
  form->OpenFileHistoryManager()->AddClient(&reopen);
  OpenFileHistory->AddEx("/w/a.pl", TCharCode::ccSJIS);
  form->OpenFileHistoryManager()->UpdateClient(&reopen);
  EXPECT_EQ(Captions(reopen), (std::vector<std::string>{"-", "&0 /w/a.pl"}));
}

TEST_F(MainFormMenus, TheReopenItemHasItsEntriesBeforeItIsFirstChosen) {
  TMenuItem reopen;
  form->OpenFileHistoryManager()->AddClient(&reopen);
  OpenFileHistory->AddEx("/w/a.pl", TCharCode::ccSJIS);
  // Nothing opens the item or calls UpdateClient here, so the entries can only come from the
  // client being added, the history changing and this pass through the event loop.
  QCoreApplication::processEvents();
  EXPECT_EQ(Captions(reopen), (std::vector<std::string>{"-", "&0 /w/a.pl"}));
  OpenFileHistory->AddEx("/w/b.pl", TCharCode::ccSJIS);
  QCoreApplication::processEvents();
  EXPECT_EQ(Captions(reopen), (std::vector<std::string>{"-", "&0 /w/b.pl", "&1 /w/a.pl"})) << "refilled on a change";
}

TEST_F(MainFormMenus, ADebugTargetOrRunParameterEntryIsTakenAndMovesToTheTop) {
  // Opening both menus while the histories are empty gives the none items first, so the later
  // captions also prove that a menu already built is built again.
  TMenuItem& targets = Opened(form->DbgTargetPopupMenu());
  TMenuItem& params = Opened(form->RunParamPopupMenu());
  EXPECT_EQ(Captions(targets), std::vector<std::string>{"(なし)"});
  EXPECT_EQ(Captions(params), std::vector<std::string>{"(なし)"});

  // Assign keeps the order it is given, so a.pl is entry 0. Add puts the newest on top, so "-v",
  // added first, ends up as entry 1.
  DebugTargetHistory->Assign(std::vector<std::string>{"/w/a.pl", "/w/b.cgi"});
  DebugTargetHistory->Changed();
  RunParamHistory->Add("-v");
  RunParamHistory->Add("--all & more");
  Opened(form->DbgTargetPopupMenu());
  Opened(form->RunParamPopupMenu());
  EXPECT_EQ(Captions(targets), (std::vector<std::string>{"&0 /w/a.pl", "&1 /w/b.cgi"}));
  // The ampersand is doubled in the caption only, since a single one would mark an accelerator and
  // vanish from the menu's text. The history keeps the line as it was entered, as the check of its
  // lines further down shows.
  EXPECT_EQ(Captions(params), (std::vector<std::string>{"&0 --all && more", "&1 -v"}));
  EXPECT_EQ(params.Item(0)->ImageIndex(), -1);

  // A click does three things: it sets the debug option, moves the line to the top of its history
  // and has the project's file images refreshed.
  targets.Item(1)->Click();
  EXPECT_EQ(DebugOption->Target(), "/w/b.cgi");
  EXPECT_EQ(DebugTargetHistory->Lines(), (std::vector<std::string>{"/w/b.cgi", "/w/a.pl"}));
  EXPECT_EQ(TakeLog(), TLog{"refresh file images"});
  params.Item(1)->Click();
  EXPECT_EQ(DebugOption->Param(), "-v");
  EXPECT_EQ(RunParamHistory->Lines(), (std::vector<std::string>{"-v", "--all & more"}));

  // The click changed the order of the history, so this opening must renumber: b.cgi goes from &1
  // to &0.
  Opened(form->DbgTargetPopupMenu());
  EXPECT_EQ(Captions(targets), (std::vector<std::string>{"&0 /w/b.cgi", "&1 /w/a.pl"})) << "rebuilt after the move";
}

TEST_F(MainFormMenus, TheToolbarMenuChecksTheVisibleToolbarsAndTogglesThem) {
  TMenuItem& menu = Opened(form->ToolBarPopupMenu());
  EXPECT_EQ(Captions(menu), std::vector<std::string>{"カスタマイズ"});
  EXPECT_FALSE(menu.Item(0)->Enabled()) << "nothing to customise without toolbars";

  TToolBarsDouble toolBars(log);
  form->Links().ToolBars = &toolBars;
  // Setting the link does not tell the manager that there are toolbars now. Without this call the
  // menu would count as up to date and keep its single item.
  static_cast<THistoryManager*>(form->ToolBarManager())->InvalidateAll();
  Opened(form->ToolBarPopupMenu());
  EXPECT_EQ(Captions(menu), (std::vector<std::string>{"標準", "デバッグ", "-", "カスタマイズ"}));
  EXPECT_TRUE(menu.Item(0)->Checked());
  EXPECT_FALSE(menu.Item(1)->Checked());
  EXPECT_EQ(form->ToolBarCount(), 2);
  // Index 2 is one past the last toolbar. The form has to answer false by itself, as the double
  // would read beyond the end of its vector.
  EXPECT_FALSE(form->ToolBarVisible(2));

  // Item 1 is the hidden second toolbar, so the click shows it. Item 3 is the customise command,
  // as the separator takes index 2.
  menu.Item(1)->Click();
  menu.Item(3)->Click();
  EXPECT_EQ(TakeLog(), (TLog{"デバッグ shown", "customize"}));
  Opened(form->ToolBarPopupMenu());
  EXPECT_TRUE(menu.Item(1)->Checked()) << "checked again as the menu opens, without a rebuild";
  // The double is a local of this test while the form lives until TearDown, so the link is taken
  // away before the double is gone.
  form->Links().ToolBars = nullptr;
}

TEST_F(MainFormMenus, TheMainMenusToolbarItemHasItsEntriesBeforeItIsFirstChosen) {
  TMenuItem toolBarItem;
  form->ToolBarManager()->AddClient(&toolBarItem);
  TToolBarsDouble toolBars(log);
  form->Links().ToolBars = &toolBars;
  // Here the form is told of the change by its own method, and the event loop does the rest; the
  // item is never opened.
  form->ToolBarsChanged();
  QCoreApplication::processEvents();
  EXPECT_EQ(Captions(toolBarItem), (std::vector<std::string>{"標準", "デバッグ", "-", "カスタマイズ"}));
  EXPECT_TRUE(toolBarItem.Item(0)->Checked());
  EXPECT_FALSE(toolBarItem.Item(1)->Checked());

  toolBars.captions.push_back("検索");
  toolBars.visible.push_back(true);
  // Two notices before one pass of the event loop must leave a single set of entries, not the list
  // twice over.
  form->ToolBarsChanged();
  form->ToolBarsChanged();
  QCoreApplication::processEvents();
  EXPECT_EQ(Captions(toolBarItem), (std::vector<std::string>{"標準", "デバッグ", "検索", "-", "カスタマイズ"}))
      << "refilled on a change";
  EXPECT_TRUE(toolBarItem.Item(2)->Checked());
  form->Links().ToolBars = nullptr;
}

TEST_F(MainFormMenus, TheCharacterCodeItemsHandTheClickedItemToTheEditorPagesCommand) {
  TMenuItem charCode;
  form->AddCharCodeMenu(charCode);
  EXPECT_EQ(Captions(charCode),
            (std::vector<std::string>{"SJIS", "JIS", "EUC-JP", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"}));
  // A static local can be used by a lambda that captures nothing, which lets the command's
  // procedure hand its result back to the test.
  static TMenuItem* clicked = nullptr;
  auto* command = dynamic_cast<TQnStdAction*>(FindAction(form->EditorActionList(), "Editor_CharCode"));
  ASSERT_NE(command, nullptr);
  // The clicked item is read while the command runs, which is when an editor page would ask for it
  // to tell the seven items apart.
  command->ExecuteProc = [](TObject*) { clicked = ClickedMenuItem(); };
  for (int i = 0; i < charCode.Count(); ++i) {
    // The tags count from 1, so SJIS is 1 and UTF8N is 7.
    EXPECT_EQ(charCode.Item(i)->Tag(), i + 1);
    // Cleared on each round, so that a click that runs nothing cannot pass on the item left from
    // the round before.
    clicked = nullptr;
    charCode.Item(i)->Click();
    EXPECT_EQ(clicked, charCode.Item(i));
  }
}

}  // namespace
}  // namespace qm
