// The split window: placing its controls, dragging its separators, following system settings.
#include "editor/window/MultiWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleFactory>

#include "RectPrinting.h"
#include "platform/gui/MouseCapture.h"

namespace qm {
namespace {

// The tests reach the layout through this fixture: a 200x150 window with four panes and both
// separators switched on but both separations still 0, so just slot 3 shows. The layout
// nevertheless has the handles a and c to grab.
class MultiWindowTest : public testing::Test {
protected:
  MultiWindowTest() {
    window.resize(200, 150);
    window.SetShowHorzSeparater(true);
    window.SetShowVertSeparater(true);
    for (int slot = 0; slot < 4; ++slot) {
      panes[slot] = new QWidget;
      window.SetPane(slot, panes[slot]);
    }
  }
  // Qt's conventions for mouse events are kept here: a move names no changed button, and a release
  // no longer counts the left button among those held. The point is in window coordinates, and the
  // event goes straight to the window, so a pane lying over that point does not take it.
  void Mouse(QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(point), QPointF(window.mapToGlobal(point)), changed, held, modifiers);
    QCoreApplication::sendEvent(&window, &event);
  }
  void Drag(QPoint from, QPoint to) {
    Mouse(QEvent::MouseButtonPress, from);
    Mouse(QEvent::MouseMove, to);
    Mouse(QEvent::MouseButtonRelease, to);
  }
  // Asked of the style at run time, so the expected sizes hold under whatever style the tests run
  // with.
  int Bar() const { return window.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

  TMultiWindow window;
  QWidget* panes[4] = {};
};

TEST_F(MultiWindowTest, ShownSlotsGetTheirRectanglesAndHiddenOnesDisappear) {
  window.SetHorzSeparation(60);
  window.SetVertSeparation(50);
  // Case 8 is the split in both directions, with all four slots shown; case 3 further down is the
  // unsplit window.
  ASSERT_EQ(window.LayoutCase(), 8);
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    const TSplitCell& cell = window.Layout().cells[slot];
    EXPECT_FALSE(panes[slot]->isHidden());
    EXPECT_EQ(panes[slot]->geometry(), cell.pane);
    EXPECT_EQ(window.GetHorzScrollBar(slot)->geometry(), cell.horzBar);
    EXPECT_EQ(window.GetVertScrollBar(slot)->geometry(), cell.vertBar);
    EXPECT_TRUE(window.GetLeftButton(slot)->isHidden());
  }
  // With both separations back at 0 the other three slots must go, and their vertical bars must
  // also give up their old rectangles, not just be hidden.
  window.SetHorzSeparation(0);
  window.SetVertSeparation(0);
  ASSERT_EQ(window.LayoutCase(), 3);
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(panes[slot]->isHidden());
    EXPECT_TRUE(window.GetHorzScrollBar(slot)->isHidden());
    EXPECT_EQ(window.GetVertScrollBar(slot)->geometry(), QRect());
  }
  // The border takes 2 pixels on each side: 200 - 4 = 196 and 150 - 4 = 146, each less the
  // thickness of one bar.
  EXPECT_EQ(panes[3]->geometry(), QRect(2, 2, 196 - Bar(), 146 - Bar()));
}

TEST_F(MultiWindowTest, SkipButtonsSitAtTheEndsOfShownBars) {
  // Just the horizontal buttons are switched on, so the up button stays hidden. The vertical bar
  // still knows its down button: the links between bars and buttons do not depend on the buttons
  // being shown.
  window.SetShowHorzSkipButton(true);
  const TSplitCell& cell = window.Layout().cells[3];
  EXPECT_FALSE(window.GetLeftButton(3)->isHidden());
  EXPECT_EQ(window.GetRightButton(3)->geometry(), cell.rightButton);
  EXPECT_TRUE(window.GetUpButton(3)->isHidden());
  EXPECT_EQ(window.GetHorzScrollBar(3)->UpButton(), window.GetLeftButton(3));
  EXPECT_EQ(window.GetVertScrollBar(3)->DownButton(), window.GetDownButton(3));
}

TEST_F(MultiWindowTest, DraggingTheHandleSplitsAtTheReleasePoint) {
  const QPoint handle = window.Layout().a.center();
  Mouse(QEvent::MouseButtonPress, handle);
  EXPECT_EQ(window.DragMode(), TSeparatorDrag::LeftRight);
  Mouse(QEvent::MouseMove, QPoint(100, 60));
  EXPECT_EQ(window.HorzSeparation(), 0);  // only the band moves until the release
  // The band's left edge is the pointer less half the separator width: 100 - 7 / 2 = 97. The
  // separation is counted from inside the 2 pixel border, so the release below gives 97 - 2 = 95.
  EXPECT_EQ(window.DragPosition().x(), 97);
  Mouse(QEvent::MouseButtonRelease, QPoint(100, 60));
  EXPECT_EQ(window.DragMode(), TSeparatorDrag::None);
  EXPECT_EQ(window.HorzSeparation(), 95);
  EXPECT_EQ(window.VertSeparation(), 0);
  EXPECT_EQ(window.LayoutCase(), 5);
  EXPECT_TRUE(window.SlotShown(2));
}

TEST_F(MultiWindowTest, ReleasingASeparatorAtTheEdgeUnsplits) {
  struct TRow {
    const char* name;
    bool columns;
    QPoint edge;
  };
  // Less 3 for half the separator and 2 for the border, the drops come to -10 - 5 = -15 and 0 - 5
  // = -5. Neither leaves room for a pane, so the separation ends at 0 and the window is unsplit.
  for (const TRow& row : {TRow{"left edge", true, QPoint(-10, 70)}, TRow{"top edge", false, QPoint(100, 0)}}) {
    SCOPED_TRACE(row.name);
    // Both separations are set on each pass, so that a row starts from its own single split
    // whatever the row before it left behind.
    window.SetHorzSeparation(row.columns ? 60 : 0);
    window.SetVertSeparation(row.columns ? 0 : 50);
    ASSERT_EQ(window.LayoutCase(), row.columns ? 5 : 7);
    const QRect separator = row.columns ? window.Layout().a : window.Layout().c;
    Drag(separator.center(), row.edge);
    EXPECT_EQ(window.HorzSeparation(), 0);
    EXPECT_EQ(window.VertSeparation(), 0);
    EXPECT_EQ(window.LayoutCase(), 3);
    EXPECT_FALSE(window.SlotShown(row.columns ? 2 : 1));
  }
}

TEST_F(MultiWindowTest, CrossingSeparatorsMoveTogether) {
  window.SetHorzSeparation(60);
  window.SetVertSeparation(50);
  const QRect a = window.Layout().a;
  const QRect c = window.Layout().c;
  // This point is in the middle of both separators, a giving its x and c its y, so a single drag
  // has to set both separations.
  Drag(QPoint(a.center().x(), c.center().y()), QPoint(123, 83));
  EXPECT_EQ(window.HorzSeparation(), 123 - 3 - 2);
  EXPECT_EQ(window.VertSeparation(), 83 - 3 - 2);
}

TEST_F(MultiWindowTest, FlatBorderCountsOnePixelWhenDropping) {
  window.SetFlat(true);
  // The flat border is 1 pixel wide, so the same drop that gives 95 with the normal border gives
  // 100 - 3 - 1 = 96 here.
  Drag(window.Layout().a.center(), QPoint(100, 60));
  EXPECT_EQ(window.HorzSeparation(), 96);
  EXPECT_EQ(window.Layout().a.left(), 97);  // the separator lands where it was dropped
  // The rectangle is read again because the first drop moved the separator; the old centre would
  // miss it.
  Drag(window.Layout().a.center(), QPoint(0, 60));
  EXPECT_EQ(window.HorzSeparation(), 0);
}

TEST_F(MultiWindowTest, LiveSeparateMovesThePanesWhileDragging) {
  window.SetLiveSeparate(true);
  Mouse(QEvent::MouseButtonPress, window.Layout().a.center());
  Mouse(QEvent::MouseMove, QPoint(80, 60));
  // No release has happened yet: 80 - 3 - 2 = 75 is already in force after the move, and slot 2 is
  // already shown.
  EXPECT_EQ(window.HorzSeparation(), 75);
  EXPECT_TRUE(window.SlotShown(2));
  Mouse(QEvent::MouseButtonRelease, QPoint(80, 60));
}

TEST_F(MultiWindowTest, LosingTheCaptureEndsTheDragWhereItIs) {
  Mouse(QEvent::MouseButtonPress, window.Layout().a.center());
  Mouse(QEvent::MouseMove, QPoint(100, 60));
  QWidget other;
  // Another widget taking the capture stands in for the release. The split is kept at the last
  // move, 100 - 5 = 95, rather than going back to 0. The capture is released while the other
  // widget still exists.
  TCaptureManager::Instance().SetCapture(&other);
  EXPECT_EQ(window.DragMode(), TSeparatorDrag::None);
  EXPECT_EQ(window.HorzSeparation(), 95);
  TCaptureManager::Instance().ReleaseCapture();
}

TEST_F(MultiWindowTest, OnlyAPlainLeftPressOnAHandleStartsADrag) {
  Mouse(QEvent::MouseButtonPress, window.Layout().a.center(), Qt::ShiftModifier);
  EXPECT_EQ(window.DragMode(), TSeparatorDrag::None);
  // This point is inside the pane area, away from both handles, and the event still reaches the
  // window because the fixture sends it there directly.
  Mouse(QEvent::MouseButtonPress, QPoint(50, 50));
  EXPECT_EQ(window.DragMode(), TSeparatorDrag::None);
  Mouse(QEvent::MouseButtonPress, window.Layout().c.center());
  EXPECT_EQ(window.DragMode(), TSeparatorDrag::TopBottom);
}

TEST_F(MultiWindowTest, OutOfRangeSettingsAreIgnored) {
  // A refused width leaves the old value standing: 4 does not replace 7, while 5 is taken.
  window.SetSeparaterWidth(4);
  EXPECT_EQ(window.SeparaterWidth(), 7);
  window.SetSeparaterWidth(5);
  EXPECT_EQ(window.SeparaterWidth(), 5);
  window.SetHorzSeparation(-1);
  window.SetVertSeparation(-1);
  window.SetMinPaneHeight(-1);
  EXPECT_EQ(window.HorzSeparation(), 0);
  EXPECT_EQ(window.VertSeparation(), 0);
  EXPECT_EQ(window.MinPaneHeight(), 0);
  // Slots run from 0 to 3, and an index on either side of that gives a null pointer.
  EXPECT_EQ(window.GetPane(4), nullptr);
  EXPECT_EQ(window.GetHorzScrollBar(-1), nullptr);
}

TEST_F(MultiWindowTest, EnabledViewAndTabStopReachEveryPane) {
  window.SetEnabledView(false);
  window.SetTabStop(true);
  for (QWidget* pane : panes) {
    EXPECT_FALSE(pane->isEnabled());
    EXPECT_EQ(pane->focusPolicy(), Qt::StrongFocus);
  }
}

class WideBarStyle : public QProxyStyle {
public:
  // The proxy takes ownership of the Fusion style it wraps, so nothing here has to delete it.
  WideBarStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_ScrollBarExtent ? 30 : QProxyStyle::pixelMetric(metric, option, widget);
  }
};

TEST_F(MultiWindowTest, NewDesktopStyleGivesNewBarThickness) {
  // Setting an application style deletes the one before it, so the name is kept and a new style is
  // created from it at the end. The checks between are EXPECT, not ASSERT, so a failure still
  // reaches the line that puts the style back for the other tests.
  const QString styleName = QApplication::style()->name();
  QApplication::setStyle(new WideBarStyle);
  EXPECT_EQ(window.GetHorzScrollBar(3)->geometry().height(), 30);
  // With bars of 30 pixels the pane gets 200 - 4 - 30 = 166 by 150 - 4 - 30 = 116.
  EXPECT_EQ(panes[3]->geometry(), QRect(2, 2, 166, 116));
  QApplication::setStyle(QStyleFactory::create(styleName));
}

}  // namespace
}  // namespace qm
