// The real toolbar torn off into its floating container and docked into sites: the style follows
// the site, the container takes the toolbar's layouts only, and a locked size stays.
#include "ui/NeoToolBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <set>
#include <string>

#include "platform/gui/FloatHostTracker.h"
#include "ui/AlignedDockSite.h"
#include "ui/ContainerFitting.h"
#include "ui/NeoToolButton.h"
#include "ui/ToolBarContainer.h"

namespace qm {
namespace {

// A bar along one side of its window that toolbars dock into.
class NeoToolBarDockSite : public QWidget, public TDockControl, public TAlignedDockSite {
public:
  NeoToolBarDockSite(TAlign align, QWidget* parent) : QWidget(parent), TDockControl(this), align_(align) {
    DockSite = true;
  }
  // A docked toolbar takes its style from this side: in the tests Top leads to Horizon and Left to
  // Vertical.
  TAlign DockSiteAlign() const override { return align_; }

private:
  TAlign align_;
};

class NeoToolBarDock : public testing::Test {
protected:
  void SetUp() override {
    window.setGeometry(50, 50, 500, 300);
    top = new NeoToolBarDockSite(TAlign::Top, &window);
    top->setGeometry(0, 0, 500, 40);
    left = new NeoToolBarDockSite(TAlign::Left, &window);
    left->setGeometry(0, 40, 40, 260);
    bar = new TNeoToolBar(nullptr, top);
    bar->SetCaption("検索");
    // Without borders the size comes from the buttons alone: ten of 23 x 22 make a row of 230 x
    // 22, the size the tests float the bar at.
    bar->SetEdgeBorders(0);
    bar->DragKind = TDragKind::Dock;
    for (int i = 0; i < 10; ++i) bar->AddButton(new TNeoToolButton);
    ASSERT_TRUE(bar->ManualDock(top));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    // The tracker is one instance shared by the tests, so a tracking still under way must not
    // reach the next one.
    TFloatHostTracker::Instance().Cancel();
    // A toolbar still floating sits in its container and not in the window, so the window's
    // destruction cannot be relied on to remove it.
    if (bar && bar->FloatingContainer()) delete bar->FloatingContainer();
    // Deferred deletions wait for an event loop, and none runs between tests, so they are carried
    // out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget window;
  NeoToolBarDockSite* top = nullptr;
  NeoToolBarDockSite* left = nullptr;
  // The bar changes its parent as it docks and floats and may be deleted along with one of them.
  // The QPointer then turns null, which TearDown tests for.
  QPointer<TNeoToolBar> bar;
};

TEST_F(NeoToolBarDock, TheStyleFollowsTheSiteAndTheFloatingContainer) {
  EXPECT_EQ(bar->Style(), TNTBStyle::Horizon);
  ASSERT_TRUE(bar->ManualDock(left));
  EXPECT_EQ(bar->Style(), TNTBStyle::Vertical);
  EXPECT_EQ(bar->Buttons(1)->pos(), QPoint(0, 22)) << "one column";
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  TToolBarContainer* container = bar->FloatingContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(bar->Style(), TNTBStyle::Variable);
  EXPECT_EQ(container->Caption(), QStringLiteral("検索"));
  ASSERT_TRUE(bar->ManualDock(top));
  EXPECT_EQ(bar->Style(), TNTBStyle::Horizon);
  // Runs the pending deferred deletions first, so the check below sees the state after the emptied
  // container is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(bar->FloatingContainer(), nullptr);
}

TEST_F(NeoToolBarDock, AContainerSizedByItsBottomEdgeTakesOnlyTheHeightsOfTheToolbarsLayouts) {
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  // One row 230 x 22, then 115 x 46 (two rows of five), 92 x 70, 69 x 94 ...
  std::set<int> heights;
  for (const TWrapLayout& layout : bar->Layouts()) heights.insert(layout.Height);
  const QRect start(600, 300, 230, 22);
  // Starts below the single row's 22 and goes up by 7, so heights that lie between two layouts,
  // such as 24 between 22 and 46, are tried too.
  for (int height = 10; height <= 300; height += 7) {
    SCOPED_TRACE(height);
    const QRect settled = FitContainerRect(start, QRect(600, 300, 230, height), *bar);
    EXPECT_TRUE(heights.count(settled.height())) << settled.height();
    EXPECT_EQ(settled.topLeft(), start.topLeft());
  }
  // The side that changed decides. A height of 47 has room for the layout 46 high but not for the
  // one of 70; a width of 100 is too narrow for 115 and so gives 92 x 70.
  EXPECT_EQ(FitContainerRect(start, QRect(600, 300, 230, 47), *bar).size(), QSize(115, 46));
  EXPECT_EQ(FitContainerRect(start, QRect(600, 300, 100, 22), *bar).size(), QSize(92, 70));
}

TEST_F(NeoToolBarDock, AFloatingToolbarFitsItsContainerToItsLayoutUnlessItsSizeIsLocked) {
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  TToolBarContainer* container = bar->FloatingContainer();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->size(), QSize(230, 22));
  // The eleventh button makes the row 11 * 23 = 253 wide.
  bar->AddButton(new TNeoToolButton);
  EXPECT_EQ(container->size(), QSize(253, 22)) << "a single row grows by the new button";
  bar->SetSizeLocked(true);
  // A twelfth button would need 276 in one row, so an unchanged 253 shows the lock at work.
  bar->AddButton(new TNeoToolButton);
  EXPECT_EQ(container->size(), QSize(253, 22)) << "locked: the container keeps its size";
  bar->SetSizeLocked(false);
  delete bar->Buttons(0);
  EXPECT_EQ(container->size(), QSize(253, 22)) << "a removed button leaves the toolbar's size to the container";
}

// The size a shown toolbar last floated at is the one it floats at again and the one stored;
// docked sizes do not count.
TEST_F(NeoToolBarDock, ItFloatsAgainAtTheSizeItLastFloatedAt) {
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  TToolBarContainer* container = bar->FloatingContainer();
  ASSERT_NE(container, nullptr);
  container->show();
  // Settled by the user on two rows.
  bar->resize(115, 46);
  ASSERT_TRUE(bar->ManualDock(left));
  EXPECT_EQ(bar->FloatingSize(), QSize(115, 46));
  // This move starts from the left site, so a floating size taken at each change of site would now
  // hold the docked column's size.
  ASSERT_TRUE(bar->ManualDock(top));
  EXPECT_EQ(bar->FloatingSize(), QSize(115, 46));
  ASSERT_TRUE(bar->ManualFloat(QRect(QPoint(600, 300), bar->FloatingSize())));
  EXPECT_EQ(bar->size(), QSize(115, 46));
  EXPECT_EQ(bar->RowCount(), 2);
}

}  // namespace
}  // namespace qm
