/*
 * Drives a TWinBarWindow directly, without any docking bar, and measures the TMDIWindowBar inside
 * it. Windows are added and removed and the alignment is handed over by FollowAlignment; after
 * each step the bar must have the direction and the size that its button count calls for. A second
 * test looks at the popup menu.
 */
#include "ide/windows/WinBarWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/ActionList.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "ui/WindowBar.h"

namespace qm {
namespace {

TEST(WinBarWindowTest, TheBarStandsUpOnTheSidesAndFitsTheWindowAsWindowsComeAndGo) {
  TWinBarWindow window;
  EXPECT_EQ(WinBarToolWindow(), &window);
  TMDIWindowBar& bar = window.MDIWindowBar1();
  // Without windows the bar has no height, even before the first show.
  EXPECT_EQ(bar.height(), 0);
  // One row of buttons high: three share the width.
  window.resize(400, bar.TabHeight());
  window.show();
  std::vector<std::unique_ptr<QWidget>> windows;
  for (int i = 0; i < 3; ++i) {
    windows.push_back(std::make_unique<QWidget>());
    window.AddWindow(windows.back().get());
  }
  const int row = bar.TabHeight();
  // Distance from one stacked button to the next.
  const int step = row + TCustomWindowBar::kButtonGap;
  EXPECT_EQ(bar.GetTabCount(), 3);
  EXPECT_EQ(bar.size(), QSize(window.contentsRect().width(), row));
  // The division is a whole-number one: 400 / 3 gives 133 for a button together with its gap.
  EXPECT_EQ(bar.TabWidth(), 400 / 3 - TCustomWindowBar::kButtonGap);

  struct Side {
    TAlign align;
    bool vertical;
  };
  const Side sides[] = {{TAlign::Left, true}, {TAlign::Top, false}, {TAlign::Right, true}, {TAlign::Bottom, false},
                        {TAlign::None, false}};
  for (const Side& side : sides) {
    SCOPED_TRACE(static_cast<int>(side.align));
    window.FollowAlignment(side.align);
    EXPECT_EQ(bar.Vertical(), side.vertical);
    // Upright, three buttons have only two gaps between them, hence one gap less than three steps.
    EXPECT_EQ(bar.height(), side.vertical ? 3 * step - TCustomWindowBar::kButtonGap : row);
  }
  // The loop ended lying down, where the height would not depend on the number of buttons.
  window.FollowAlignment(TAlign::Left);
  window.RemoveWindow(windows[0].get());
  EXPECT_EQ(bar.height(), 2 * step - TCustomWindowBar::kButtonGap);
  window.RemoveWindow(windows[1].get());
  window.RemoveWindow(windows[2].get());
  // An empty bar standing up takes no room either.
  EXPECT_EQ(bar.height(), 0);
}

TEST(WinBarWindowTest, ItsMenuHoldsTheDockingToggle) {
  TWinBarWindow window;
  TMenuItem& items = window.PopupMenu1().Items();
  ASSERT_EQ(items.Count(), 1);
  // Stops here if the item has no action, before its caption is read.
  ASSERT_NE(items.Item(0)->Action(), nullptr);
  EXPECT_EQ(items.Item(0)->Caption(), "ドッキング可能(&X)");
}

}  // namespace
}  // namespace qm
