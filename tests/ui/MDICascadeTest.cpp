/*
 * Checks the cascade first as plain rectangle arithmetic and then on a real QMdiArea. The table
 * gives MDICascadeRects an area, a window count and a step, and the second test runs
 * CascadeMDIChildren over shown children and looks at their size, place and stacking.
 */
#include "ui/MDICascade.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <vector>

namespace qm {
namespace {

TEST(MDICascadeRects, WindowsKeepTheAreaLessAThirdOfItsHeightInSteps) {
  struct Row {
    const char* name;
    QRect area;
    int count;
    int step;
    std::vector<QRect> rects;
  };
  // A stagger of n steps has n + 1 positions, so with two steps the fourth window is back at the
  // corner. A height of 60 gives 60 / 75 = 0 whole steps, and both windows keep the full area.
  const Row rows[] = {
      // 300 / (3 * 25) = 4 steps: each window 100 less than the area.
      {"staggered by the step", {0, 0, 600, 300}, 3, 25, {{0, 0, 500, 200}, {25, 25, 500, 200}, {50, 50, 500, 200}}},
      // 150 / 75 = 2 steps.
      {"the stagger starts over after the steps",
       {0, 0, 600, 150},
       4,
       25,
       {{0, 0, 550, 100}, {25, 25, 550, 100}, {50, 50, 550, 100}, {0, 0, 550, 100}}},
      {"an area too low for a step fills it", {10, 20, 300, 60}, 2, 25, {{10, 20, 300, 60}, {10, 20, 300, 60}}},
      {"no windows", {0, 0, 600, 300}, 0, 25, {}},
      {"no area", {0, 0, 0, 300}, 2, 25, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MDICascadeRects(row.area, row.count, row.step), row.rects);
  }
}

TEST(CascadeMDIChildren, ManyWindowsStayInsideAtTwoThirdsOfTheAreaAtLeastTheActiveInFront) {
  QMdiArea area;
  area.resize(900, 600);
  area.show();
  std::vector<QMdiSubWindow*> children;
  for (int i = 0; i < 12; ++i) {
    QMdiSubWindow* child = area.addSubWindow(new QWidget);
    child->resize(200, 150);
    child->show();
    children.push_back(child);
  }
  children[3]->showMaximized();
  // The active child is taken from the middle of the list, so that being topmost afterwards, which
  // is last in StackingOrder, cannot come from creation order.
  area.setActiveSubWindow(children[5]);
  CascadeMDIChildren(area);
  const QRect client = area.viewport()->rect();
  for (QMdiSubWindow* child : children) {
    EXPECT_FALSE(child->isMaximized());
    EXPECT_TRUE(client.contains(child->geometry())) << child->geometry().x() << "," << child->geometry().y();
    EXPECT_GE(child->width(), client.width() * 2 / 3);
    EXPECT_GE(child->height(), client.height() * 2 / 3);
  }
  EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).back(), children[5]);
  EXPECT_EQ(area.activeSubWindow(), children[5]);
}

}  // namespace
}  // namespace qm
