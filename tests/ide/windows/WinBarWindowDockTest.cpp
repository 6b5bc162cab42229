// The window bar's tool window in the docking bars: standing up in the side bars, lying down in
// the top and bottom ones and again once it floats.
#include <gtest/gtest.h>

#include <QWidget>

#include "ide/windows/WinBarWindow.h"
#include "ui/CoolDockBar.h"
#include "ui/WindowBar.h"

namespace qm {
namespace {

TEST(WinBarWindowDockTest, TheBarStandsUpInTheSideBarsAndLiesDownInTheOthersAndWhenFloating) {
  QWidget main;
  main.setGeometry(0, 0, 800, 600);
  struct Side {
    TAlign align;
    bool vertical;
  };
  const Side sides[] = {{TAlign::Top, false}, {TAlign::Bottom, false}, {TAlign::Left, true}, {TAlign::Right, true}};
  TCoolDockBar* bars[4] = {};
  for (int i = 0; i < 4; ++i) {
    bars[i] = new TCoolDockBar(&main);
    bars[i]->SetAlign(sides[i].align);
  }
  main.show();
  TWinBarWindow window(nullptr);
  window.setGeometry(100, 100, 300, 60);
  window.show();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(window.ManualDock(bars[i]));
    EXPECT_EQ(window.HostDockSite(), bars[i]);
    EXPECT_EQ(window.MDIWindowBar1().Vertical(), sides[i].vertical);
    ASSERT_TRUE(window.ManualFloat(QRect(100, 100, 300, 60)));
    EXPECT_FALSE(window.MDIWindowBar1().Vertical());
  }
}

}  // namespace
}  // namespace qm
