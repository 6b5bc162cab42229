/*
 * Builds TMenuItem trees in popup menus and checks them through the Qt objects they expose: a
 * QAction's text, tips, icon and state, the order of a QMenu's actions, and the log left by a
 * trigger. AddItem appends a captioned item and Texts reads a menu back as strings, so the tree
 * tests compare whole lists. The click tests trigger the QAction and look at which handler ran.
 * OpeningMenu supplies two actions whose update handlers log themselves, so the last tests can
 * tell which updates run when a menu or a submenu opens.
 */
#include "platform/gui/MenuItem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPixmap>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/Action.h"
#include "platform/gui/Application.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/PopupMenu.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

// Reads the actions in display order with "---" for a separator, so one list comparison checks
// order, captions and separators together.
QStringList Texts(const QWidget& widget) {
  QStringList texts;
  for (const QAction* action : widget.actions())
    texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
  return texts;
}

// The new item has no owner, only its parent in the tree. The returned pointer is for further
// set-up; the tests do not delete it themselves.
TMenuItem* AddItem(TMenuItem& parent, const std::string& caption) {
  auto* item = new TMenuItem;
  item->SetCaption(caption);
  parent.Add(item);
  return item;
}

TEST(MenuItemQAction, ALinkedItemShowsTheActionAndItsShortcutOnlyAsText) {
  TPopupMenu menu;
  TImageList images;
  images.Add(QIcon(QPixmap(16, 16)));
  images.Add(QIcon(QPixmap(16, 16)));
  menu.SetImages(&images);
  TAction open;
  open.SetCaption("開く(&O)...");
  // The bar splits the hint: the part before it is expected as the tool tip, the part after it as
  // the status tip.
  open.SetHint("ファイルを開く|ファイルを開きます");
  open.SetShortCut(scCtrl | 'O');
  open.SetImageIndex(1);
  auto* item = new TMenuItem;
  menu.Items().Add(item);
  item->SetAction(&open);

  // The reference is kept across all the changes below, so they must reach this same QAction in
  // place; replacing it would leave the reference dangling.
  const QAction& shown = *item->QtAction();
  // The tab puts the key text into the menu's shortcut column. Since shortcut() stays empty, Qt
  // itself does not react to Ctrl+O.
  EXPECT_EQ(shown.text(), QStringLiteral("開く(&O)...\tCtrl+O"));
  EXPECT_EQ(shown.toolTip(), QStringLiteral("ファイルを開く"));
  EXPECT_EQ(shown.statusTip(), QStringLiteral("ファイルを開きます"));
  EXPECT_TRUE(shown.shortcut().isEmpty()) << "keys reach commands through the IDE's own hook only";
  EXPECT_EQ(shown.icon().cacheKey(), images.Icon(1).cacheKey());

  // The linked item follows later changes of the action without another SetAction. A shortcut of 0
  // takes away the tab together with the key text.
  open.SetEnabled(false);
  open.SetChecked(true);
  open.SetShortCut(0);
  EXPECT_FALSE(shown.isEnabled());
  EXPECT_TRUE(shown.isChecked());
  EXPECT_EQ(shown.text(), QStringLiteral("開く(&O)..."));
  open.SetVisible(false);
  EXPECT_FALSE(shown.isVisible());

  images.Clear();
  menu.SetImages(nullptr);
  EXPECT_TRUE(shown.icon().isNull());
}

TEST(MenuItemQAction, AHintWithoutABarIsBothTipsAndADashIsASeparator) {
  TPopupMenu menu;
  TMenuItem* item = AddItem(menu.Items(), "閉じる(&C)");
  item->SetHint("編集中のファイルを閉じます");
  // The dash is a marker and not a caption: it makes the item a separator and must not reach the
  // QAction's text.
  AddItem(menu.Items(), "-");
  EXPECT_EQ(item->QtAction()->toolTip(), QStringLiteral("編集中のファイルを閉じます"));
  EXPECT_EQ(item->QtAction()->statusTip(), QStringLiteral("編集中のファイルを閉じます"));
  EXPECT_EQ(Texts(*menu.Menu()), (QStringList{"閉じる(&C)", "---"}));
  EXPECT_TRUE(menu.Items().Item(1)->QtAction()->text().isEmpty()) << "the style would draw it as a titled section";
}

TEST(MenuItemQAction, TheImageListGoingAwayTakesThePicturesWithIt) {
  TPopupMenu menu;
  // Allocated separately so that it can go before the menu does. The menu must then forget its
  // pointer, or Images() would return a dead list.
  auto* images = new TImageList;
  images->Add(QIcon(QPixmap(16, 16)));
  menu.SetImages(images);
  TMenuItem* item = AddItem(menu.Items(), "新規作成(&N)");
  item->SetImageIndex(0);
  // Seeing a picture first proves that the null icon at the end comes from the deletion and was
  // not there from the start.
  EXPECT_FALSE(item->QtAction()->icon().isNull());
  delete images;
  EXPECT_EQ(menu.Images(), nullptr);
  EXPECT_TRUE(item->QtAction()->icon().isNull());
}

TEST(MenuItemTree, ItemsShowInOrderAndAnItemWithItemsOpensASubmenu) {
  TPopupMenu menu;
  TMenuItem* file = AddItem(menu.Items(), "ファイル(&F)");
  TMenuItem* save = AddItem(*file, "上書き保存(&S)");
  auto* open = new TMenuItem;
  open->SetCaption("開く(&O)...");
  // Inserting at 0 pushes the save item from index 0 to 1, which MenuIndex() confirms below.
  file->Insert(0, open);
  AddItem(*file, "-");
  EXPECT_EQ(file->QtAction()->menu(), file->Submenu());
  EXPECT_EQ(Texts(*file->Submenu()), (QStringList{"開く(&O)...", "上書き保存(&S)", "---"}));
  EXPECT_EQ(save->MenuIndex(), 1);
  // The save item hangs under file and not directly under the root, so the menu has to be found
  // through its ancestors.
  EXPECT_EQ(save->GetParentMenu(), &menu);

  // An item has one parent at a time: adding it to the root takes it out of file, whose list
  // shrinks from three entries to two.
  menu.Items().Add(save);  // moves it
  EXPECT_EQ(Texts(*file->Submenu()), (QStringList{"開く(&O)...", "---"}));
  EXPECT_EQ(Texts(*menu.Menu()), (QStringList{"ファイル(&F)", "上書き保存(&S)"}));

  // The save item was moved out before this, so Clear does not reach it and it can be added again
  // below.
  file->Clear();
  EXPECT_EQ(file->Count(), 0);
  EXPECT_EQ(file->QtAction()->menu(), nullptr) << "without items it is a plain entry again";
  file->Add(save);
  EXPECT_EQ(file->QtAction()->menu(), file->Submenu());
}

TEST(MenuItemTree, AnItemCannotHangUnderItselfOrItsOwnItems) {
  TPopupMenu menu;
  TMenuItem* top = AddItem(menu.Items(), "top");
  TMenuItem* inner = AddItem(*top, "inner");
  // Both calls would close a loop in the tree, first through a child and then directly. They must
  // change nothing: top stays under the root and inner stays empty.
  inner->Add(top);
  top->Add(top);
  EXPECT_EQ(top->Parent(), &menu.Items());
  EXPECT_EQ(inner->Count(), 0);
}

TEST(MenuItemTree, TheOwnerMayFreeParentsAndChildrenInAnyOrder) {
  auto* form = new TComponent;
  TPopupMenu menu;
  // The items belong to form as components and to the menu tree as children, so each can be freed
  // from two sides. Whichever comes first has to remove it from the other, or it would be freed
  // twice.
  auto* parent = new TMenuItem(form);
  menu.Items().Add(parent);
  auto* child = new TMenuItem(form);
  parent->Add(child);
  auto* grandchild = new TMenuItem(form);
  child->Add(grandchild);
  delete child;  // frees the grandchild, which leaves the form's components
  // Three components less the child and the grandchild leave only parent.
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(parent->Count(), 0);
  // This frees parent while the menu still lives, so parent must also leave the menu's items and
  // its QMenu.
  delete form;
  EXPECT_EQ(menu.Items().Count(), 0);
  EXPECT_TRUE(menu.Menu()->actions().isEmpty());
}

// One case of the click test: how the item is set up and the exact log that one trigger must
// leave. onClickIsTheActionsExecute counts only when onClick is set.
struct ClickRow {
  const char* name;
  bool onClick;
  bool onClickIsTheActionsExecute;
  bool linked;
  bool enabled;
  Log log;
};

// Receives both handlers; the two different strings show which of them ran, and a double call
// would show as a second entry.
struct ClickLog {
  Log log;
  void Clicked(TObject*) { log.push_back("OnClick"); }
  void Executed(TObject*) { log.push_back("OnExecute"); }
};

// An OnClick that differs from the linked action's OnExecute runs in its place. With no OnClick,
// or with one equal to OnExecute, the action executes, and only once: the fourth row expects one
// entry, not two.
TEST(MenuItemClick, OnClickOrTheActionRunsAsTheClassLibraryDecides) {
  const ClickRow rows[] = {
      {"a plain item", true, false, false, true, {"OnClick"}},
      {"a linked item", false, false, true, true, {"OnExecute"}},
      {"a linked item with an OnClick of its own", true, false, true, true, {"OnClick"}},
      {"a linked item whose OnClick is the action's", true, true, true, true, {"OnExecute"}},
      {"a disabled item", true, false, false, false, {}},
  };
  for (const ClickRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Declared before the action and the item, so it is destroyed after them and their handlers
    // never point to a dead log.
    ClickLog log;
    TAction action;
    action.OnExecute = TBasicAction::TNotifyEvent::Of<&ClickLog::Executed>(&log);
    TMenuItem item;
    if (row.linked) item.SetAction(&action);
    if (row.onClick)
      item.OnClick = row.onClickIsTheActionsExecute ? action.OnExecute
                                                    : TMenuItem::TNotifyEvent::Of<&ClickLog::Clicked>(&log);
    item.SetEnabled(row.enabled);
    // Qt ignores a trigger on a disabled action, so the last row leaves the log empty.
    item.QtAction()->trigger();
    EXPECT_EQ(log.log, row.log);
  }
}

TEST(MenuItemClick, TriggeringACheckedEntryKeepsTheActionsState) {
  TAction toggle;
  toggle.SetChecked(true);
  toggle.OnExecute = TBasicAction::TNotifyEvent(nullptr, [](void*, TObject*) {});
  TMenuItem item;
  item.SetAction(&toggle);
  // Qt toggles a checkable action's own mark on a trigger. The handler leaves toggle checked, so
  // the item has to put the mark back.
  item.QtAction()->trigger();
  EXPECT_TRUE(item.QtAction()->isChecked()) << "Qt flipped it; the action did not";
}

TEST(MenuItemClick, AFailingCommandIsReportedAndAnItemFreedByItsCommandIsNotTouched) {
  std::vector<std::string> reported;
  // The callback refers to the local list, so it is cleared at the end of the test, before the
  // list goes away.
  Application().OnException = [&](const std::string& message) { reported.push_back(message); };
  TAction failing;
  failing.OnExecute = TBasicAction::TNotifyEvent(nullptr, [](void*, TObject*) { throw std::runtime_error("壊れた"); });
  // On the heap because the second command deletes it in the middle of its own click.
  auto* menu = new TPopupMenu;
  TMenuItem* item = AddItem(menu->Items(), "x");
  item->SetAction(&failing);
  item->QtAction()->trigger();
  EXPECT_EQ(reported, (std::vector<std::string>{"壊れた"}));

  TAction closing;
  closing.OnExecute =
      TBasicAction::TNotifyEvent(menu, [](void* self, TObject*) { delete static_cast<TPopupMenu*>(self); });
  item->SetAction(&closing);
  item->QtAction()->trigger();  // AddressSanitizer watches the item and its QAction go during the click
  // Both actions outlive the item. Linking to closing must drop the link to failing, and the
  // item's destruction must drop the other, so the sum is 0.
  EXPECT_EQ(failing.LinkCount() + closing.LinkCount(), 0);
  Application().OnException = nullptr;
}

// Knows while it is being clicked, as the IDE's menu items tell their commands.
class ClickedItem : public TMenuItem {
public:
  // Keeps a reference only: the flag must outlive the item.
  explicit ClickedItem(bool& clicking) : clicking_(clicking) {}
  // The flag is up just while the base Click() runs, so a handler called from there can tell a
  // click from a plain update.
  void Click() override {
    clicking_ = true;
    TMenuItem::Click();
    clicking_ = false;
  }

private:
  bool& clicking_;
};

// A menu whose actions enable themselves from a flag, and a parent whose update rebuilds its
// items the way the history lists are rebuilt on opening.
struct OpeningMenu {
  Log log;
  bool pasteAllowed = false;
  // Declared before menu, so it is destroyed after the menu whose item refers to it.
  bool recentClicking = false;
  std::vector<std::string> history;
  TPopupMenu menu;
  TAction paste;
  TAction recent;
  TMenuItem* pasteItem = nullptr;
  TMenuItem* recentItem = nullptr;

  // The update handlers are bound to this, so the object must stay at the address where it was
  // built.
  OpeningMenu() {
    paste.SetCaption("貼り付け(&P)");
    paste.OnUpdate = TBasicAction::TNotifyEvent::Of<&OpeningMenu::PasteUpdate>(this);
    paste.OnExecute = TBasicAction::TNotifyEvent(nullptr, [](void*, TObject*) {});
    recent.SetCaption("開き直す(&R)");
    recent.OnUpdate = TBasicAction::TNotifyEvent::Of<&OpeningMenu::RecentUpdate>(this);
    recent.OnExecute = TBasicAction::TNotifyEvent(nullptr, [](void*, TObject*) {});
    pasteItem = AddItem(menu.Items(), "");
    pasteItem->SetAction(&paste);
    recentItem = new ClickedItem(recentClicking);
    menu.Items().Add(recentItem);
    recentItem->SetAction(&recent);
    // The placeholder gives recentItem a submenu that can open; without items it would be a plain
    // entry.
    AddItem(*recentItem, "(none)");
  }
  void PasteUpdate(TObject*) {
    log.push_back("paste update");
    paste.SetEnabled(pasteAllowed);
  }
  // Logs before it looks at the flag, so an update without a click shows in the log too but leaves
  // the items alone.
  void RecentUpdate(TObject*) {
    log.push_back("recent update");
    // Only the click of its own item rebuilds it, as the history menus do.
    if (!recentClicking) return;
    recentItem->Clear();
    for (const std::string& file : history) AddItem(*recentItem, file);
  }
};

TEST(MenuOpening, APopupMenuUpdatesItsActionsBeforeItOpens) {
  OpeningMenu m;
  m.pasteAllowed = true;
  m.menu.Popup(10, 10);
  EXPECT_TRUE(m.pasteItem->QtAction()->isEnabled());
  // One update for each action, in the order of the items.
  EXPECT_EQ(m.log, (Log{"paste update", "recent update"}));
  m.menu.Menu()->hide();

  // The reversed flag shows that the state is asked for afresh at the second opening and not kept
  // from the first.
  m.pasteAllowed = false;
  m.menu.Popup(10, 10);
  EXPECT_FALSE(m.pasteItem->QtAction()->isEnabled());
  m.menu.Menu()->hide();
}

TEST(MenuOpening, ASubmenuUpdatesItsItemsThenClicksItsParentWhichMayRebuildIt) {
  OpeningMenu m;
  m.history = {"&1 /w/a.pl", "&2 /w/b.pl"};
  m.menu.Popup(10, 10);
  // Drops the entries left by opening the outer menu, so the next check sees only those of the
  // submenu.
  m.log.clear();
  // Opening the submenu clicks recentItem, which raises recentClicking; the update then replaces
  // "(none)" with the two history entries.
  m.recentItem->Submenu()->popup(QPoint(40, 10));
  EXPECT_EQ(m.log, (Log{"recent update"})) << "the old item has no action; the parent's click updates it";
  EXPECT_EQ(Texts(*m.recentItem->Submenu()), (QStringList{"&1 /w/a.pl", "&2 /w/b.pl"}));
  m.recentItem->Submenu()->hide();

  m.history.clear();
  m.recentItem->Submenu()->popup(QPoint(40, 10));
  EXPECT_TRUE(m.recentItem->Submenu()->actions().isEmpty()) << "the emptied submenu survives its own opening";
  m.recentItem->Submenu()->hide();
  m.menu.Menu()->hide();
}

}  // namespace
}  // namespace qm
