// The main window's docking bars: which windows they take, their captions in the desktop's font,
// and their arrangements kept in the registry from one start to the next, a damaged one leaving
// only its own bar empty.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>

#include "ide/mainform/ToolWindowKinds.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "ui/BaseToolWindow.h"
#include "ui/CoolDockBar.h"
#include "ui/CoolDockManager.h"
#include "ui/CoolDockTree.h"
#include "ui/NeoToolBar.h"

namespace qm {
namespace {

using MainFormDockBars = test::MainFormFixture;

// Drives the four docking bars of a real, shown main window and checks which windows they accept,
// how their captions follow the font and how layouts survive a restart. Acceptance is asked
// through GetSiteInfo, which starts with a yes that the bar may take back. CloseQuery stores the
// arrangements, and the next window made in the same test reads them, so closing must come before
// deleting. View modes decide whether a tool window may dock, float or live in the MDI area.
bool Takes(TCoolDockBar& bar, TDockControl* client) {
  QRect influence;
  bool canDock = true;
  bar.GetSiteInfo(client, influence, QPoint(), canDock);
  return canDock;
}

TEST_F(MainFormDockBars, TheBarsTakeToolWindowsThatMayDockButNoToolbars) {
  TMainForm& main = MakeMainForm();
  ShowMainForm(main);
  TCoolDockBar& bar = *main.CoolDockBar(2);
  TBaseToolWindow* explorer = main.ToolWindow(TToolWindowKind::CodeExplorer);
  EXPECT_TRUE(Takes(bar, explorer));
  TCustomNeoToolBar* toolBar = main.AddToolBar("dock test");
  ASSERT_NE(toolBar, nullptr);
  EXPECT_FALSE(Takes(bar, toolBar));
  // With the first argument false the window may not dock, and the same bar that took it a moment
  // ago must now refuse it.
  explorer->SetViewMode(false, true);
  EXPECT_FALSE(Takes(bar, explorer));
  explorer->SetViewMode(true, true);
  TBaseToolWindow* messages = main.ToolWindow(TToolWindowKind::Messages);
  // A window moved to the MDI view is refused as well, although its first argument still permits
  // docking.
  messages->SetViewMode(true, false);
  EXPECT_FALSE(Takes(bar, messages));
}

// The application's font for one test, given back afterwards.
class DockBarsDesktopFont {
public:
  // The old font is read in the initialiser, before the body replaces it; the other way round the
  // new font would be saved as the old one.
  explicit DockBarsDesktopFont(const QFont& font) : font_(QApplication::font()) { QApplication::setFont(font); }
  // The font belongs to the whole application, so without this the later tests would measure with
  // the enlarged one. It is given back even when an assertion leaves the test early.
  ~DockBarsDesktopFont() { QApplication::setFont(font_); }

private:
  QFont font_;
};

TEST_F(MainFormDockBars, TheCaptionsFollowTheDesktopsFontWhenItChanges) {
  TMainForm& main = MakeMainForm();
  main.resize(900, 700);
  ShowMainForm(main);
  TBaseToolWindow* explorer = main.ToolWindow(TToolWindowKind::CodeExplorer);
  TBaseToolWindow* messages = main.ToolWindow(TToolWindowKind::Messages);
  // The windows are docked before the font changes, so the test covers a layout that has to be
  // redone and not one first made with the new font.
  ASSERT_TRUE(explorer->ManualDock(main.CoolDockBar(2)));
  ASSERT_TRUE(messages->ManualDock(main.CoolDockBar(0)));
  const int before = main.CoolDockBar(2)->CaptionHeight();

  QFont bigger = QApplication::font();
  // Twice the height of the present font as pixel size, so the captions are sure to grow whatever
  // font the desktop starts with.
  bigger.setPixelSize(QFontMetrics(bigger).height() * 2);
  const DockBarsDesktopFont desktop(bigger);
  // A caption is as high as a line of the font plus 4 pixels; with a line of 30 pixels that makes
  // 34.
  const int after = QFontMetrics(bigger).height() + 4;
  ASSERT_GT(after, before);
  // All four bars are checked, including the two with nothing docked in them.
  for (int bar = 0; bar < 4; ++bar) EXPECT_EQ(main.CoolDockBar(bar)->CaptionHeight(), after) << bar;
  // The docked windows make room for the taller captions: below them on the left, beside them on top.
  const TCoolDockFrame* explorerFrame = main.CoolDockBar(2)->Manager().Tree().FrameOf(explorer);
  const TCoolDockFrame* messagesFrame = main.CoolDockBar(0)->Manager().Tree().FrameOf(messages);
  ASSERT_TRUE(explorerFrame && messagesFrame);
  EXPECT_EQ(explorerFrame->CaptionRect.height(), after);
  // In the left bar the caption lies across the top of the frame, so the window begins one caption
  // height below the frame's upper edge.
  EXPECT_EQ(explorer->geometry().top(), explorerFrame->Bounds.top() + after);
  // In the top bar the caption stands at the left end of the frame, so the same height is taken
  // off sideways.
  EXPECT_EQ(messages->geometry().left(), messagesFrame->Bounds.left() + after);
}

TEST_F(MainFormDockBars, TheArrangementComesBackAndADamagedBarAloneStaysEmpty) {
  // Every start uses the same size of 900 by 700, otherwise the places of the docked windows could
  // not be compared between starts.
  const auto start = [this]() -> TMainForm& {
    TMainForm& main = MakeMainForm();
    main.resize(900, 700);
    ShowMainForm(main);
    return main;
  };
  QRect explorerPlace;
  {
    TMainForm& main = start();
    TBaseToolWindow* explorer = main.ToolWindow(TToolWindowKind::CodeExplorer);
    TBaseToolWindow* messages = main.ToolWindow(TToolWindowKind::Messages);
    TBaseToolWindow* watches = main.ToolWindow(TToolWindowKind::Watches);
    ASSERT_TRUE(explorer->ManualDock(main.CoolDockBar(2)));
    // Messages goes below the explorer on the same bar, so the stored layout holds a split and not
    // just a single window.
    ASSERT_TRUE(messages->ManualDock(main.CoolDockBar(2), explorer, TAlign::Bottom));
    ASSERT_TRUE(watches->ManualDock(main.CoolDockBar(1)));
    EXPECT_TRUE(explorer->Docked());
    EXPECT_FALSE(explorer->Floating());
    EXPECT_GT(main.CoolDockBar(2)->width(), 0);
    // The MDI area gives the bars their room.
    EXPECT_EQ(main.MDIArea()->geometry().left(), main.CoolDockBar(2)->geometry().right() + 1);
    explorerPlace = explorer->geometry();
    // This is where the arrangement is stored. The window is deleted only afterwards, while the
    // docked windows still had their places.
    ASSERT_TRUE(main.CloseQuery());
    delete form.data();
  }
  {
    TMainForm& main = start();
    TBaseToolWindow* explorer = main.ToolWindow(TToolWindowKind::CodeExplorer);
    EXPECT_EQ(explorer->HostDockSite(), main.CoolDockBar(2));
    EXPECT_EQ(main.ToolWindow(TToolWindowKind::Messages)->HostDockSite(), main.CoolDockBar(2));
    EXPECT_EQ(main.ToolWindow(TToolWindowKind::Watches)->HostDockSite(), main.CoolDockBar(1));
    // The exact rectangle is compared, so the split between the two windows must come back too,
    // not only the bar they were on.
    EXPECT_EQ(explorer->geometry(), explorerPlace);
    EXPECT_TRUE(explorer->isVisible());
    ASSERT_TRUE(main.CloseQuery());
    delete form.data();
  }
  {
    TRegistry registry;
    // The braces close this registry object before the third start reads the same key.
    ASSERT_TRUE(registry.OpenKey(std::string(kProgramRegistryRoot) + "\\Window", true));
    const int32_t size = registry.GetDataSize("CoolDockBar3");
    // Makes sure that there is a real arrangement to damage and that cutting three bytes still
    // leaves data behind.
    ASSERT_GT(size, 12);
    std::string bytes(static_cast<size_t>(size), '\0');
    ASSERT_EQ(registry.ReadBinaryData("CoolDockBar3", bytes.data(), size), size);
    // The bytes are the ones just read, only three short at the end. The value exists and begins
    // correctly, so the loader has to notice that it stops too soon. The names count from 1, so
    // "CoolDockBar3" is bar 2.
    registry.WriteBinaryData("CoolDockBar3", bytes.data(), size - 3);
  }
  TMainForm& main = start();
  EXPECT_EQ(main.CoolDockBar(2)->Thickness(), 0);
  // Nothing of the damaged layout may be left half built: the tree has no root and the bar takes
  // no room.
  EXPECT_EQ(main.CoolDockBar(2)->Manager().Tree().Root(), nullptr);
  // The explorer has lost its stored place but is still usable as a floating window.
  EXPECT_TRUE(main.ToolWindow(TToolWindowKind::CodeExplorer)->Floating());
  // Each bar has a value of its own, so the watches on bar 1 come back as before.
  EXPECT_EQ(main.ToolWindow(TToolWindowKind::Watches)->HostDockSite(), main.CoolDockBar(1));
  EXPECT_GT(main.CoolDockBar(1)->Thickness(), 0);
}

TEST_F(MainFormDockBars, ADockedWindowKeepsItsContentWhenItMovesToTheMDIViewAndBack) {
  TMainForm& main = MakeMainForm();
  ShowMainForm(main);
  TBaseToolWindow* explorer = main.ToolWindow(TToolWindowKind::CodeExplorer);
  // Live content: the same widget goes along through every move.
  auto* content = new QWidget(explorer);
  content->setObjectName("DockBarsContent");
  // Searches again on every call, so it shows whether the widget is still below the explorer after
  // a move and not merely still alive.
  const auto contentNow = [explorer] { return explorer->findChild<QWidget*>("DockBarsContent"); };
  ASSERT_TRUE(explorer->ManualDock(main.CoolDockBar(3)));
  explorer->SetViewMode(true, false);
  EXPECT_NE(explorer->MDIWindow(), nullptr);
  EXPECT_EQ(explorer->HostDockSite(), nullptr);
  // The bar held only this window, so it must give back its room as soon as the window leaves for
  // the MDI view.
  EXPECT_EQ(main.CoolDockBar(3)->Thickness(), 0);
  EXPECT_EQ(contentNow(), content);
  explorer->SetViewMode(true, true);
  // Coming back from the MDI view the window floats; it does not return to the bar it had left.
  EXPECT_TRUE(explorer->Floating());
  // A window that may no longer dock leaves its bar for a window of its own.
  ASSERT_TRUE(explorer->ManualDock(main.CoolDockBar(3)));
  explorer->SetViewMode(false, true);
  EXPECT_TRUE(explorer->Floating());
  EXPECT_TRUE(explorer->isVisible());
  // The same pointer as at the start proves that the content was carried along and not made anew.
  EXPECT_EQ(contentNow(), content);
}

}  // namespace
}  // namespace qm
