// The main window's real toolbars: the eight defaults on a fresh registry, the layout found
// again by the next window, stored lists naming lost commands or bars, and customising.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolBarsPlumbing.h"
#include "ide/options/RegistryKeys.h"
#include "ide/toolbars/DefaultToolBars.h"
#include "ide/toolbars/ToolBarButtons.h"
#include "ide/toolbars/ToolBarStore.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/MenuItem.h"
#include "platform/os/Registry.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "ui/NeoToolBar.h"
#include "ui/ToolBarCustomizeDialog.h"
#include "ui/XControlBar.h"

namespace qm {
namespace {

class MainToolBarsFixture : public test::MainFormFixture {
protected:
  // The layouts these tests store go with them.
  void TearDown() override {
    test::MainFormFixture::TearDown();
    TRegistry registry;
    registry.DeleteKey(std::string("\\") + kToolBarRegistryKey);
    registry.DeleteKey(std::string("\\") + kProgramRegistryRoot + "\\Window");
  }
  // A main window with its real toolbars, 800 pixels wide unless told.
  TMainForm& MakeWindow(int width = 800) {
    TMainFormLinks links = AllDoubles();
    links.ToolBars = nullptr;
    auto* made = new TMainForm();
    made->Links() = links;
    made->resize(width, 600);
    PlugToolBars(*made);
    form = made;
    made->AfterConstruction();
    return *made;
  }
  static TToolBarCustomizeDialog& Dialog(TMainForm& main) {
    return *dynamic_cast<TToolBarCustomizeDialog*>(main.FindComponent("ToolBarCustomizeDialog1"));
  }
  // "name|bar|left|top" per stored toolbar, as the registry holds them.
  static std::vector<std::string> StoredPlaces() {
    std::vector<std::string> places;
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(kToolBarRegistryKey)) return places;
    const int count = registry.ReadInteger("Count");
    for (int i = 0; i < count; ++i)
      places.push_back(registry.ReadString(TToolBarStore::ValueName(i, "Name")) + "|" +
                       registry.ReadString(TToolBarStore::ValueName(i, "DockSite")) + "|" +
                       std::to_string(registry.ReadInteger(TToolBarStore::ValueName(i, "Left"))) + "|" +
                       std::to_string(registry.ReadInteger(TToolBarStore::ValueName(i, "Top"))));
    return places;
  }
  // The next window's stored place: that wide, at the screen's corner.
  static void StoreWindowWidth(int width) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string(kProgramRegistryRoot) + "\\Window", true));
    registry.WriteInteger("MainForm.Left", 0);
    registry.WriteInteger("MainForm.Top", 0);
    registry.WriteInteger("MainForm.Right", width);
    registry.WriteInteger("MainForm.Bottom", 600);
    registry.WriteBool("MainForm.Maximized", false);
  }
  // Stores the default toolbars, each at its "name|bar|left|top".
  static void StoreDefaultsAt(const std::vector<std::string>& places) {
    TRegistry registry;
    registry.DeleteKey(std::string("\\") + kToolBarRegistryKey);
    ASSERT_TRUE(registry.OpenKey(kToolBarRegistryKey, true));
    registry.WriteInteger("Version", kToolBarStoreVersion);
    registry.WriteInteger("Count", static_cast<int>(places.size()));
    for (size_t i = 0; i < places.size(); ++i) {
      const QStringList parts = QString::fromStdString(places[i]).split('|');
      ASSERT_EQ(parts.size(), 4);
      const int index = static_cast<int>(i);
      registry.WriteString(TToolBarStore::ValueName(index, "Name"), parts[0].toStdString());
      registry.WriteString(TToolBarStore::ValueName(index, "DockSite"), parts[1].toStdString());
      registry.WriteInteger(TToolBarStore::ValueName(index, "Left"), parts[2].toInt());
      registry.WriteInteger(TToolBarStore::ValueName(index, "Top"), parts[3].toInt());
      registry.WriteString(TToolBarStore::ValueName(index, "Button"), kDefaultToolBars.at(i).Buttons);
      registry.WriteBool(TToolBarStore::ValueName(index, "Visible"), true);
    }
  }
  // "name@bar:left,top" per toolbar, in the dialog's order.
  static std::vector<std::string> Layout(TMainForm& main) {
    std::vector<std::string> layout;
    TToolBarList& list = Dialog(main).ToolBars();
    for (int i = 0; i < list.Count(); ++i) {
      const TCustomNeoToolBar* toolBar = list.ToolBars(i);
      layout.push_back(list.Names(i) + "@" + toolBar->parentWidget()->objectName().toStdString() + ":" +
                       std::to_string(toolBar->x()) + "," + std::to_string(toolBar->y()) +
                       (toolBar->isHidden() ? " hidden" : ""));
    }
    return layout;
  }
};

TEST_F(MainToolBarsFixture, AFreshRegistryGivesTheEightDefaultToolBarsOnTheTopBarWithTheirButtons) {
  TMainForm& main = MakeWindow();
  TToolBarList& list = Dialog(main).ToolBars();
  ASSERT_EQ(list.Count(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(kDefaultToolBars[static_cast<size_t>(i)].Name);
    EXPECT_EQ(list.Names(i), kDefaultToolBars[static_cast<size_t>(i)].Name);
    EXPECT_EQ(list.ToolBars(i)->parentWidget(), main.XControlBar(0));
    EXPECT_FALSE(list.ToolBars(i)->isHidden());
    EXPECT_EQ(ButtonListText(*list.ToolBars(i)), kDefaultToolBars[static_cast<size_t>(i)].Buttons);
  }
  // Every toolbar lies inside the bar, which grew to hold its rows.
  for (int i = 0; i < 8; ++i) EXPECT_LE(list.ToolBars(i)->geometry().right(), main.XControlBar(0)->width());
  EXPECT_GT(main.XControlBar(0)->height(), 26);
  EXPECT_EQ(main.Links().ToolBars->Count(), 8);
  EXPECT_EQ(main.Links().ToolBars->Caption(2), "検索");
}

TEST_F(MainToolBarsFixture, TheNextWindowFindsTheLayoutTheLastOneSaved) {
  TMainForm& first = MakeWindow();
  TToolBarList& list = Dialog(first).ToolBars();
  first.Links().ToolBars->SetVisible(3, false);
  Dialog(first).DeleteToolBar(list.ToolBars(7));
  const std::vector<std::string> saved = Layout(first);
  first.Links().ToolBars->SaveToolBars();
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kToolBarRegistryKey));
    EXPECT_EQ(registry.ReadInteger("Version"), 4102);
    EXPECT_EQ(registry.ReadInteger("Count"), 7);
    EXPECT_EQ(registry.ReadString("ToolBar0.DockSite"), "XControlBar1");
    EXPECT_EQ(registry.ReadInteger("ToolBar0.Left"), 11);
    EXPECT_EQ(registry.ReadInteger("ToolBar0.Top"), 2);
  }
  delete form.data();
  TMainForm& second = MakeWindow();
  EXPECT_EQ(Layout(second), saved);
}

// Layouts of the default toolbars on the top bar as a quit stored them, each "name|bar|left|top":
// one row; the rows of a window narrowed step by step; rows that hold several toolbars below
// a row of one. The next window, as narrow as the layout or far wider, puts every toolbar back
// in its row and place, and so stores the layout unchanged.
TEST_F(MainToolBarsFixture, AStoredLayoutOfSeveralRowsComesBackInItsRowsAndOrder) {
  struct TStoredLayout {
    std::vector<std::string> places;
    std::vector<int> widths;
  };
  const std::vector<TStoredLayout> layouts = {
      {{"ファイル|XControlBar1|11|2", "編集|XControlBar1|143|2", "検索|XControlBar1|410|2", "表示|XControlBar1|600|2",
       "デバッグ|XControlBar1|805|2", "実行設定|XControlBar1|1060|2", "ウィンドウ|XControlBar1|1250|2",
       "ヘルプ|XControlBar1|1440|2"},
       {1920}},
      {{"ファイル|XControlBar1|11|2", "編集|XControlBar1|143|2", "検索|XControlBar1|410|2", "表示|XControlBar1|600|2",
       "デバッグ|XControlBar1|11|28", "実行設定|XControlBar1|11|54", "ウィンドウ|XControlBar1|11|80",
       "ヘルプ|XControlBar1|11|106"},
       {900, 1920}},
      {{"ファイル|XControlBar1|11|2", "編集|XControlBar1|143|2", "検索|XControlBar1|410|2", "表示|XControlBar1|11|28",
       "デバッグ|XControlBar1|11|54", "実行設定|XControlBar1|266|54", "ウィンドウ|XControlBar1|456|54",
       "ヘルプ|XControlBar1|11|80"},
       {700, 1920}},
  };
  for (const TStoredLayout& layout : layouts) {
    for (const int width : layout.widths) {
      SCOPED_TRACE(::testing::PrintToString(layout.places) + " at " + std::to_string(width));
      StoreDefaultsAt(layout.places);
      StoreWindowWidth(width);
      TMainForm& main = MakeWindow(width);
      main.Links().ToolBars->SaveToolBars();
      EXPECT_EQ(StoredPlaces(), layout.places);
      delete form.data();
    }
  }
}

TEST_F(MainToolBarsFixture, StoredListsNamingLostCommandsOrBarsStillGiveToolBars) {
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolBarRegistryKey, true));
    registry.WriteInteger("Version", 4102);
    registry.WriteInteger("Count", 2);
    registry.WriteString("ToolBar0.Name", "古い");
    registry.WriteString("ToolBar0.DockSite", "CoolDockBar1");
    registry.WriteString("ToolBar0.Button", "Gone_Command,File_New,Help_About");
    registry.WriteBool("ToolBar0.Visible", true);
    registry.WriteString("ToolBar1.Name", "左");
    registry.WriteString("ToolBar1.DockSite", "XControlBar3");
    registry.WriteInteger("ToolBar1.Left", 0);
    registry.WriteInteger("ToolBar1.Top", 11);
    registry.WriteString("ToolBar1.Button", "File_Save,");
    registry.WriteBool("ToolBar1.Visible", true);
  }
  TMainForm& main = MakeWindow();
  TToolBarList& list = Dialog(main).ToolBars();
  ASSERT_EQ(list.Count(), 2);
  // A docking bar takes no toolbars: the toolbar goes on the top bar. The lost command is a
  // separator, the piece without a comma is dropped.
  EXPECT_EQ(list.ToolBars(0)->parentWidget(), main.XControlBar(0));
  EXPECT_EQ(ButtonListText(*list.ToolBars(0)), ",File_New,");
  EXPECT_EQ(list.ToolBars(1)->parentWidget(), main.XControlBar(2));
  EXPECT_GT(main.XControlBar(2)->width(), 0);
}

TEST_F(MainToolBarsFixture, CustomisingDisablesTheMainMenuAndItsEndRestoresIt) {
  TMainForm& main = MakeWindow();
  main.Links().ToolBars->Customize();
  ASSERT_TRUE(main.Links().ToolBars->CustomizeShowing());
  TMenuItem& items = main.MainMenu1().Items();
  ASSERT_GT(items.Count(), 0);
  EXPECT_FALSE(items.Item(0)->Enabled());
  EXPECT_EQ(Dialog(main).HelpContext(), 3004);
  main.Links().ToolBars->CloseCustomize();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(main.Links().ToolBars->CustomizeShowing());
  EXPECT_TRUE(items.Item(0)->Enabled());
}

// A floating toolbar stored on a screen that is gone (and with no size) comes back on the main
// window's screen, in one row; one stored with its size comes back in the layout of that size.
TEST_F(MainToolBarsFixture, AFloatingToolBarStoredOffEveryScreenComesBackOnTheScreenInARowLayout) {
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolBarRegistryKey, true));
    registry.WriteInteger("Version", 4102);
    registry.WriteInteger("Count", 2);
    registry.WriteString("ToolBar0.Name", "遠く");
    registry.WriteString("ToolBar0.DockSite", "");
    registry.WriteInteger("ToolBar0.Left", -30000);
    registry.WriteInteger("ToolBar0.Top", 40000);
    registry.WriteInteger("ToolBar0.UndockWidth", 0);
    registry.WriteInteger("ToolBar0.UndockHeight", 0);
    registry.WriteString("ToolBar0.Button", "File_New,File_Open,,File_Save,");
    registry.WriteBool("ToolBar0.Visible", true);
    registry.WriteString("ToolBar1.Name", "二段");
    registry.WriteString("ToolBar1.DockSite", "");
    registry.WriteInteger("ToolBar1.Left", 100);
    registry.WriteInteger("ToolBar1.Top", 100);
    registry.WriteInteger("ToolBar1.UndockWidth", 70);
    registry.WriteInteger("ToolBar1.UndockHeight", 46);
    registry.WriteString("ToolBar1.Button", "File_New,File_Open,File_Save,File_SaveAll,");
    registry.WriteBool("ToolBar1.Visible", true);
  }
  TMainForm& main = MakeWindow();
  TToolBarList& list = Dialog(main).ToolBars();
  ASSERT_EQ(list.Count(), 2);
  TCustomNeoToolBar* toolBar = list.ToolBars(0);
  ASSERT_TRUE(toolBar->Floating());
  const QWidget* container = toolBar->window();
  ASSERT_NE(container, &main);
  // The containers show once the main window does (a queued call).
  main.show();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  ASSERT_TRUE(container->isVisible());
  const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->availableGeometry().contains(container->geometry().topLeft()))
      << "the container lies at " << container->x() << "," << container->y();
  // Without a stored size it floats in one row, every button inside it.
  ASSERT_EQ(toolBar->ButtonCount(), 4);
  for (int i = 0; i < toolBar->ButtonCount(); ++i) {
    EXPECT_TRUE(toolBar->rect().contains(toolBar->Buttons(i)->geometry())) << "button " << i;
    EXPECT_EQ(toolBar->Buttons(i)->y(), toolBar->Buttons(0)->y()) << "button " << i;
  }
  EXPECT_TRUE(container->rect().contains(QRect(toolBar->mapTo(container, QPoint(0, 0)), toolBar->size())));
  // 70 wide holds two of its buttons (23, 34 with its arrow) in a row: two rows.
  const TCustomNeoToolBar* twoRows = list.ToolBars(1);
  ASSERT_TRUE(twoRows->Floating());
  std::set<int> rows;
  for (int i = 0; i < twoRows->ButtonCount(); ++i) {
    EXPECT_TRUE(twoRows->rect().contains(twoRows->Buttons(i)->geometry())) << "button " << i;
    rows.insert(twoRows->Buttons(i)->y());
  }
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_LE(twoRows->width(), 70);
}

}  // namespace
}  // namespace qm
