// The control bar as a widget: its bands around real child widgets, its own size, band drags
// with the mouse and tearing a band off.
#include "ui/XControlBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/gui/DockDrag.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/DragManager.h"
#include "platform/gui/MouseCapture.h"
#include "tests/ui/MouseEvents.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"

namespace qm {
namespace {

using test::SendLeftMouse;

// A bar along the top of a window, 300 wide, with bands of plain widgets.
class XControlBarFixture : public ::testing::Test {
protected:
  XControlBarFixture() {
    window.resize(400, 300);
    bar = new TXControlBar(&window);
    bar->SetAlign(TAlign::Top);
    bar->SetAutoSize(true);
    bar->setGeometry(0, 0, 304, 50);
  }
  QWidget* AddBand(QRect bounds) {
    auto* control = new QWidget(bar);
    control->setGeometry(bounds);
    return control;
  }
  void Settle() {
    QCoreApplication::sendPostedEvents(bar, QEvent::LayoutRequest);
    bar->Relayout();
  }

  QWidget window;
  TXControlBar* bar = nullptr;
};

TEST(XControlBarTest, AnAutoSizedBarComputesTheSideItsAlignmentAsks) {
  struct Case {
    bool vertical;
    TAlign align;
    bool width;
  };
  const Case cases[] = {{false, TAlign::Top, false},   {false, TAlign::None, false}, {false, TAlign::Left, true},
                        {false, TAlign::Right, true},  {true, TAlign::None, true},   {true, TAlign::Left, true},
                        {true, TAlign::Top, false},    {true, TAlign::Bottom, false}};
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << row.vertical << " align " << static_cast<int>(row.align));
    EXPECT_EQ(ControlBarSizesWidth(row.vertical, row.align), row.width);
  }
}

TEST_F(XControlBarFixture, BandsFormRowsAndTheBarTakesTheirHeight) {
  QWidget* a = AddBand(QRect(13, 4, 100, 22));
  QWidget* b = AddBand(QRect(130, 4, 100, 22));
  QWidget* c = AddBand(QRect(250, 4, 100, 22));
  for (QWidget* control : {a, b, c}) control->setMinimumWidth(100);
  Settle();
  // C does not fit: the gaps close, then C wraps to a second row.
  EXPECT_EQ(a->geometry(), QRect(13, 4, 100, 22));
  EXPECT_EQ(b->geometry().top(), 4);
  EXPECT_EQ(c->geometry(), QRect(13, 30, 100, 22));
  EXPECT_EQ(bar->height(), 2 * 26 + 4);
  EXPECT_EQ(bar->BandFrame(a), QRect(2, 2, 113, 26));

  // A band that goes shrinks the bar around the rest.
  delete c;
  EXPECT_EQ(bar->height(), 26 + 4);
  // A hidden control takes no band room.
  b->hide();
  EXPECT_EQ(bar->Rows().FindBand(b)->visible, false);
}

// The band of a control hidden or shown again is painted away or drawn at once, even when no
// other band moves.
TEST_F(XControlBarFixture, AHiddenControlsBandIsPaintedAwayAtOnce) {
  AddBand(QRect(13, 4, 100, 22));
  QWidget* b = AddBand(QRect(130, 4, 100, 22));
  Settle();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  int paints = 0;
  bar->OnPaint = [&](TCustomXControlBar&, TCanvas&) { ++paints; };
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown again" : "hidden");
    paints = 0;
    b->setVisible(shown);
    QCoreApplication::processEvents();
    EXPECT_GT(paints, 0);
  }
}

TEST_F(XControlBarFixture, AVerticalBarLaysItsBandsOutDownwards) {
  bar->SetAlign(TAlign::Left);
  bar->SetRowSize(27);
  bar->setGeometry(0, 0, 50, 204);
  QWidget* a = AddBand(QRect(2, 13, 23, 80));
  QWidget* b = AddBand(QRect(2, 100, 23, 80));
  Settle();
  EXPECT_EQ(a->geometry(), QRect(4, 13, 23, 80));
  EXPECT_EQ(b->geometry().left(), 4);
  EXPECT_GE(b->geometry().top(), a->geometry().bottom() + 1 + 13);
  EXPECT_EQ(bar->width(), 27 + 4);
}

TEST_F(XControlBarFixture, RowSettingsTakeEffectAtTheNextLayout) {
  QWidget* a = AddBand(QRect(13, 4, 100, 22));
  Settle();
  bar->SetRowSize(40);
  EXPECT_EQ(a->height(), 22);
  bar->Relayout(a);
  EXPECT_EQ(a->height(), 40 - 4);
}

TEST_F(XControlBarFixture, AGrabbedBandFollowsTheMouseIntoAnotherRow) {
  QWidget* a = AddBand(QRect(13, 4, 100, 22));
  QWidget* b = AddBand(QRect(115, 4, 100, 22));
  Settle();
  ASSERT_EQ(bar->height(), 30);
  // Grab B at its grabber and drag it half a row down and to the left.
  const QPoint grip = b->geometry().topLeft() + QPoint(-8, 5);
  SendLeftMouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton);
  EXPECT_EQ(bar->BandDragControl(), b);
  SendLeftMouse(bar, QEvent::MouseMove, grip + QPoint(-60, 20), Qt::LeftButton);
  EXPECT_EQ(b->geometry().top(), 30);
  EXPECT_EQ(bar->height(), 2 * 26 + 4);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, grip + QPoint(-60, 20), Qt::NoButton);
  EXPECT_EQ(bar->BandDragControl(), nullptr);
  EXPECT_EQ(a->geometry().top(), 4);
  EXPECT_EQ(b->geometry().top(), 30);
}

TEST_F(XControlBarFixture, ABandDraggedFarAboveTheBarIsTornOffWhenTheBarAllowsIt) {
  QWidget* a = AddBand(QRect(13, 4, 100, 22));
  Settle();
  int asked = 0;
  bool allow = false;
  QWidget* torn = nullptr;
  bar->OnBandDrag = [&](TCustomXControlBar&, QWidget* control, bool& drag) {
    ++asked;
    EXPECT_EQ(control, a);
    drag = allow;
  };
  bar->OnDockDrag = [&](TCustomXControlBar&, QWidget* control, QPoint) {
    torn = control;
    return true;
  };
  const QPoint grip(6, 10);
  SendLeftMouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton);
  // Within its own depth above the bar the band stays.
  SendLeftMouse(bar, QEvent::MouseMove, grip + QPoint(0, -20), Qt::LeftButton);
  EXPECT_EQ(asked, 0);
  // Further up the bar asks; refused, the band stays on the bar.
  SendLeftMouse(bar, QEvent::MouseMove, grip + QPoint(0, -60), Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(torn, nullptr);
  EXPECT_EQ(bar->BandDragControl(), a);
  allow = true;
  SendLeftMouse(bar, QEvent::MouseMove, grip + QPoint(0, -61), Qt::LeftButton);
  EXPECT_EQ(torn, a);
  EXPECT_EQ(bar->BandDragControl(), nullptr);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, grip + QPoint(0, -61), Qt::NoButton);
}

// A band dragged out of the bar past the edge that faces the window's inside leaves as the
// pointer crosses that edge, not only after the bar grew a row for it and the pointer crossed
// that row too; a band held low never makes the bar grow on its way out. The cases are given
// along a bar's rows; a bar along the left or right has them transposed.
TEST_F(XControlBarFixture, ABandDraggedOutPastTheInnerEdgeLeavesAsThePointerCrossesIt) {
  struct Case {
    TAlign align;
    int grip;    // how far across the control the band is held
    int step;    // the pointer's way out, one pixel at a time
    int tornAt;  // the pointer's place across the rows when the band leaves
    bool grows;
  };
  // 30 and -1 are the first places past the bar's inner edge; a band held low on a bar along
  // the bottom (right) already leaves one place inside, being its own depth beyond the bar.
  const Case cases[] = {{TAlign::Top, 5, 1, 30, true},       {TAlign::Top, 11, 1, 30, true},
                        {TAlign::Top, 20, 1, 30, false},     {TAlign::Bottom, 20, -1, 1, true},
                        {TAlign::Bottom, 5, -1, -1, false},  {TAlign::Left, 11, 1, 30, true},
                        {TAlign::Left, 20, 1, 30, false},    {TAlign::Right, 5, -1, -1, false}};
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(row.align) << " grip " << row.grip);
    const bool vertical = row.align == TAlign::Left || row.align == TAlign::Right;
    const auto point = [&](int along, int across) { return vertical ? QPoint(across, along) : QPoint(along, across); };
    const auto rect = [&](QRect rows) { return vertical ? QRect(rows.y(), rows.x(), rows.height(), rows.width()) : rows; };
    const auto depth = [&] { return vertical ? bar->width() : bar->height(); };
    for (QWidget* control : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete control;
    bar->SetAlign(row.align);
    bar->setGeometry(rect(QRect(0, 0, 304, 50)));
    QWidget* a = AddBand(rect(QRect(13, 4, 100, 22)));
    QWidget* b = AddBand(rect(QRect(130, 4, 100, 22)));
    Settle();
    ASSERT_EQ(depth(), 30);
    QWidget* torn = nullptr;
    bar->OnDockDrag = [&](TCustomXControlBar&, QWidget* control, QPoint) {
      torn = control;
      return true;
    };
    const int along = 130 - 8;
    const int grip = 4 + row.grip;
    SendLeftMouse(bar, QEvent::MouseButtonPress, point(along, grip), Qt::LeftButton);
    ASSERT_EQ(bar->BandDragControl(), b);
    int tornAt = 0;
    int deepest = 0;
    for (int across = grip + row.step; across != row.tornAt + 3 * row.step && !torn; across += row.step) {
      SendLeftMouse(bar, QEvent::MouseMove, point(along, across), Qt::LeftButton);
      if (torn) tornAt = across;
      else deepest = std::max(deepest, depth());
    }
    EXPECT_EQ(torn, b);
    EXPECT_EQ(tornAt, row.tornAt);
    EXPECT_EQ(deepest > 30, row.grows);
    // Until it is dropped the band stands where it was taken from, on the bar's one row.
    EXPECT_EQ(a->geometry(), rect(QRect(13, 4, 100, 22)));
    EXPECT_EQ(b->geometry(), rect(QRect(130, 4, 100, 22)));
    EXPECT_EQ(depth(), 30);
    SendLeftMouse(bar, QEvent::MouseButtonRelease, point(along, tornAt), Qt::NoButton);
    bar->OnDockDrag = nullptr;
  }
}

TEST_F(XControlBarFixture, CtrlDuringABandDragTearsTheBandOff) {
  QWidget* a = AddBand(QRect(13, 4, 100, 22));
  Settle();
  QWidget* torn = nullptr;
  bar->OnDockDrag = [&](TCustomXControlBar&, QWidget* control, QPoint) {
    torn = control;
    return true;
  };
  SendLeftMouse(bar, QEvent::MouseButtonPress, QPoint(6, 10), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseMove, QPoint(8, 10), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(torn, a);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, QPoint(8, 10), Qt::NoButton);
}

TEST_F(XControlBarFixture, AToolBarDockedOnASideBarTurnsIntoAColumnInItsBand) {
  bar->SetAlign(TAlign::Left);
  bar->SetRowSize(27);
  bar->setGeometry(0, 0, 50, 300);
  auto* toolBar = new TNeoToolBar(nullptr, &window);
  for (int i = 0; i < 4; ++i) toolBar->AddButton(new TNeoToolButton);
  toolBar->show();
  EXPECT_EQ(bar->DockSiteAlign(), TAlign::Left);
  ASSERT_TRUE(bar->DockControlAt(*toolBar, QPoint(4, 13)));
  EXPECT_EQ(toolBar->parentWidget(), bar);
  EXPECT_EQ(toolBar->Style(), TNTBStyle::Vertical);
  EXPECT_GT(toolBar->height(), toolBar->width());
  EXPECT_EQ(toolBar->pos(), QPoint(4, 13));
  EXPECT_EQ(bar->width(), 27 + 4);
  EXPECT_EQ(bar->BandFrame(toolBar).topLeft(), QPoint(2, 2));
  // Undocked, it leaves the bar empty and without room.
  toolBar->setParent(&window);
  EXPECT_EQ(bar->width(), 0);
}

TEST_F(XControlBarFixture, AToolBarDraggedOverTheBarShowsOnAWholeRowAndIsDroppedInsideItsFrame) {
  AddBand(QRect(13, 4, 100, 22));
  Settle();
  window.move(0, 0);
  window.show();
  auto* toolBar = new TNeoToolBar(nullptr, &window);
  for (int i = 0; i < 4; ++i) toolBar->AddButton(new TNeoToolButton);
  toolBar->SetEdgeBorders(0);
  toolBar->setGeometry(150, 150, 100, 60);
  toolBar->show();
  const auto toScreen = [&](QWidget* widget, QPoint point) { return widget->mapToGlobal(point); };
  TDragDockObject object(toolBar);
  object.SetAutoFree(false);
  TDockDrag::Begin(&object, toScreen(toolBar, QPoint(5, 5)));
  // The pointer 9 pixels into the bar and 200 along it: the toolbar's frame lies on row 0.
  const QPoint over = toScreen(bar, QPoint(200, 9));
  ASSERT_TRUE(TDockDrag::Over(&object, over, [] { return true; }));
  ASSERT_EQ(object.TargetSite(), static_cast<TDockControl*>(bar));
  const QRect frame(bar->mapFromGlobal(object.DockRect.topLeft()), object.DockRect.size());
  EXPECT_EQ(frame.top(), 2);
  EXPECT_EQ(frame.left(), 200 - 5 - 11);
  TDockDrag::Finish(&object, over, true, true);
  EXPECT_EQ(toolBar->parentWidget(), bar);
  EXPECT_EQ(toolBar->Style(), TNTBStyle::Horizon);
  EXPECT_EQ(bar->BandFrame(toolBar).top(), 2);
  EXPECT_EQ(bar->height(), 26 + 4);
}

// A floating toolbar dragged onto a bar that docks at once lands in a band under the pointer,
// and the same press drags the band on; without AutoDock it only shows where it would go.
TEST_F(XControlBarFixture, AFloatingToolBarDraggedOntoAnAutoDockingBarDocksAtOnceAndMovesOnAsABand) {
  for (const bool autoDock : {true, false}) {
    SCOPED_TRACE(autoDock ? "AutoDock" : "no AutoDock");
    bar->SetAutoDock(autoDock);
    window.move(0, 0);
    window.show();
    auto* toolBar = new TNeoToolBar(nullptr, &window);
    for (int i = 0; i < 4; ++i) toolBar->AddButton(new TNeoToolButton);
    toolBar->DragKind = TDragKind::Dock;
    ASSERT_TRUE(toolBar->ManualFloat(QRect(window.mapToGlobal(QPoint(100, 200)), QSize(92, 22))));
    ASSERT_TRUE(toolBar->Floating());
    const QPointer<QWidget> container = toolBar->window();
    // Held 5 pixels into the toolbar, the drag begins at once.
    SendLeftMouse(toolBar, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    toolBar->BeginDrag(true);
    ASSERT_TRUE(TDragManager::Instance().DragStarted());
    const QPoint over = bar->mapToGlobal(QPoint(150, 9));
    SendLeftMouse(toolBar, QEvent::MouseMove, toolBar->mapFromGlobal(over), Qt::LeftButton);
    if (!autoDock) {
      EXPECT_TRUE(toolBar->Floating());
      EXPECT_TRUE(TDragManager::Instance().DragStarted());
      SendLeftMouse(toolBar, QEvent::MouseButtonRelease, toolBar->mapFromGlobal(over), Qt::NoButton);
      EXPECT_EQ(toolBar->parentWidget(), bar);
      delete toolBar;
      continue;
    }
    ASSERT_EQ(toolBar->parentWidget(), bar);
    EXPECT_EQ(TDragManager::Instance().DragObject(), nullptr);
    EXPECT_EQ(bar->BandDragControl(), toolBar);
    EXPECT_EQ(TCaptureManager::Instance().GetCapture(), bar);
    EXPECT_EQ(toolBar->Style(), TNTBStyle::Horizon);
    EXPECT_EQ(bar->BandFrame(toolBar).top(), 2);
    EXPECT_EQ(toolBar->x(), 150 - 5);
    // The container it floated in goes once it is empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(container.isNull());
    // The same press moves the band along the row, and its release ends it.
    SendLeftMouse(bar, QEvent::MouseMove, QPoint(190, 9), Qt::LeftButton);
    EXPECT_EQ(toolBar->x(), 190 - 5) << "the band keeps its place under the pointer";
    SendLeftMouse(bar, QEvent::MouseButtonRelease, QPoint(190, 9), Qt::NoButton);
    EXPECT_EQ(bar->BandDragControl(), nullptr);
    EXPECT_EQ(TCaptureManager::Instance().GetCapture(), nullptr);
    EXPECT_EQ(toolBar->x(), 190 - 5);
    delete toolBar;
  }
}

}  // namespace
}  // namespace qm
