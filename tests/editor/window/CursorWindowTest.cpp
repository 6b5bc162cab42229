// Tests of the middle-button auto-scroll: the cursor window's place, outline and pointer
// shapes, its scrolling on the manual test clock, hold mode, and what ends it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>
#include <stdexcept>

#include "editor/window/AutoScrollCursors.h"
#include "editor/window/CursorWindow.h"
#include "editor/window/MouseExtension.h"
#include "editor/window/PaneAutoScroller.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/TickClock.h"

namespace qm {
namespace {

// The steps an auto-scroll asked for, summed.
struct TScrollLog : TObject {
  // Counting the calls apart from the sums lets a test tell no call at all from calls that add up
  // to zero steps.
  void Scrolled(TObject* sender, int32_t horz, int32_t vert) {
    this->sender = sender;
    totalHorz += horz;
    totalVert += vert;
    ++calls;
  }
  // Has the same signature as Scrolled so it can be bound to OnScroll in its place.
  void Throw(TObject*, int32_t, int32_t) { throw std::runtime_error("scroll failed"); }
  TObject* sender = nullptr;
  int32_t totalHorz = 0;
  int32_t totalVert = 0;
  int calls = 0;
};

// Public: the table of cases below acts on the fixture from lambdas.
class CursorWindowTest : public testing::Test {
public:
  CursorWindowTest() {
    pane.setGeometry(100, 100, 300, 200);
    pane.show();
    extension.OnScroll = TAutoScrollEvent::Of<&TScrollLog::Scrolled>(&log);
  }
  // The capture manager is shared by the whole process, so a capture left behind by one test would
  // show up in the next.
  ~CursorWindowTest() override { TCaptureManager::Instance().ReleaseCapture(); }

  // The window exists only while some TMouseExtension does. The fixture's own extension keeps it
  // alive for the whole test, so the pointer can be dereferenced.
  TCursorWindow& Window() { return *TCursorWindow::Instance(); }

  // A mouse event at a client point of the cursor window.
  void Send(QEvent::Type type, QPoint client, Qt::MouseButton button = Qt::NoButton) {
    const QPointF local(client);
    // Qt's set of held buttons describes the state after the event, which is why a release passes
    // none. The event is sent, not posted, so its effects can be checked on the next line.
    QMouseEvent event(type, local, Window().mapToGlobal(local), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(), &event);
  }

  // Declared before the extension, so the manual clock is in place when the extension is made and
  // is destroyed after it. Time passes for the scroller only through Advance.
  TManualTickClock clock{5000};
  QWidget pane;
  TMouseExtension extension;
  TScrollLog log;
};

TEST_F(CursorWindowTest, StartsCentredOnThePressWithTheOutlineOfItsAxes) {
  extension.Start(&pane, 40, 30, true, true);
  ASSERT_TRUE(extension.IsActive());
  EXPECT_TRUE(Window().isVisible());
  // Client point (10, 10) is the window's centre dot, and it must lie exactly over the pressed
  // point of the pane.
  EXPECT_EQ(Window().mapToGlobal(QPoint(10, 10)), pane.mapToGlobal(QPoint(40, 30)));
  EXPECT_EQ(TCaptureManager::Instance().GetCapture(), &Window());
  EXPECT_EQ(Window().size(), QSize(22, 22));
  EXPECT_TRUE(Window().testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(Window().windowFlags().testFlag(Qt::FramelessWindowHint));

  // The points sit at the middle of the top edge (10, 0) and of the left edge (0, 10). Each
  // belongs to the outline only if its axis scrolls, while (5, 5) lies between the arms and is
  // outside even with both.
  struct Row {
    bool horz;
    bool vert;
    QPoint inside;
    QPoint outside;
  } rows[] = {
      {true, true, QPoint(10, 0), QPoint(5, 5)},
      {true, false, QPoint(0, 10), QPoint(10, 0)},
      {false, true, QPoint(10, 0), QPoint(0, 10)},
  };
  for (const Row& row : rows) {
    // Start takes the vertical flag before the horizontal one, the reverse of the fields in Row.
    // It is called again without a Stop, so each round also checks that a restart replaces the
    // outline.
    extension.Start(&pane, 40, 30, row.vert, row.horz);
    const QRegion mask = Window().mask();
    EXPECT_TRUE(mask.contains(row.inside)) << row.horz << row.vert;
    EXPECT_TRUE(mask.contains(QPoint(10, 10))) << "the centre dot";
    EXPECT_FALSE(mask.contains(row.outside)) << row.horz << row.vert;
  }
}

TEST_F(CursorWindowTest, ADocumentThatFitsBothWaysStartsNothing) {
  extension.Start(&pane, 40, 30, false, false);
  EXPECT_FALSE(extension.IsActive());
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(TCaptureManager::Instance().GetCapture(), nullptr);
}

TEST_F(CursorWindowTest, PointerBelowScrollsAnEighthOfItsOffsetPerSecond) {
  extension.Start(&pane, 40, 30, true, true);
  // The offset counts from 16, so y = 40 gives 24, and 24 / 8 makes 3 steps in the 1000 ms below.
  // With x still in the middle, the pointer shape is plain south and nothing moves sideways.
  Send(QEvent::MouseMove, QPoint(10, 16 + 24));
  EXPECT_EQ(Window().Motion().Cursor(), TAutoScrollCursor::S);
  clock.Advance(1000);
  EXPECT_EQ(log.totalVert, 3);
  EXPECT_EQ(log.totalHorz, 0);
  EXPECT_EQ(log.sender, &extension);

  Send(QEvent::MouseMove, QPoint(10, 10));
  // Comparing the number of calls, not the totals, would also catch a handler called with zero
  // steps.
  const int calls = log.calls;
  clock.Advance(1000);
  EXPECT_EQ(log.calls, calls) << "back in the middle, nothing scrolls";
}

// Zero and negative divisors leave the default of 8 in place. With a divisor of 2, an offset of 8
// gives 4 steps in a second. The pointer is far to the right as well, yet the horizontal sum stays
// 0 because that axis was switched off in Start.
TEST_F(CursorWindowTest, ADivisorBelowOneIsIgnored) {
  extension.SetVertDivisor(0);
  extension.SetHorzDivisor(-1);
  EXPECT_EQ(extension.VertDivisor(), 8);
  EXPECT_EQ(extension.HorzDivisor(), 8);
  extension.SetVertDivisor(2);
  extension.Start(&pane, 40, 30, true, false);
  Send(QEvent::MouseMove, QPoint(60, 16 + 8));
  clock.Advance(1000);
  EXPECT_EQ(log.totalVert, 4);
  EXPECT_EQ(log.totalHorz, 0) << "the horizontal axis may not scroll";
}

// A release at the point of the press turns on hold mode instead of ending the scroll. After that
// the window keeps the capture and scrolls with no button down until a click ends it and gives the
// capture back.
TEST_F(CursorWindowTest, ReleasingTheMiddleButtonUnmovedHoldsUntilAClick) {
  extension.Start(&pane, 40, 30, true, true);
  Send(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::MiddleButton);
  EXPECT_TRUE(extension.IsHold());
  Send(QEvent::MouseMove, QPoint(10, 40));
  clock.Advance(1000);
  EXPECT_GT(log.totalVert, 0) << "hold mode scrolls on";
  Send(QEvent::MouseButtonPress, QPoint(10, 40), Qt::LeftButton);
  EXPECT_FALSE(extension.IsActive());
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(TCaptureManager::Instance().GetCapture(), nullptr);
  const int calls = log.calls;
  clock.Advance(1000);
  EXPECT_EQ(log.calls, calls);
}

// The first row is the counterpart of hold mode: a move of a single pixel, from (10, 10) to (11,
// 10), is enough for the release to end the scroll.
TEST_F(CursorWindowTest, EachOfTheseEndsTheAutoScroll) {
  struct Row {
    const char* name;
    std::function<void(CursorWindowTest&)> act;
  } rows[] = {
      {"middle button up after moving",
       [](CursorWindowTest& t) {
         t.Send(QEvent::MouseMove, QPoint(11, 10));
         t.Send(QEvent::MouseButtonRelease, QPoint(11, 10), Qt::MiddleButton);
       }},
      {"right button down", [](CursorWindowTest& t) { t.Send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton); }},
      {"left double click",
       [](CursorWindowTest& t) { t.Send(QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton); }},
      {"capture taken by another widget",
       [](CursorWindowTest& t) { TCaptureManager::Instance().SetCapture(&t.pane); }},
      {"the extension's own stop", [](CursorWindowTest& t) { t.extension.Stop(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    extension.Start(&pane, 40, 30, true, true);
    // Without this check a row whose scroll never started would pass as ended.
    ASSERT_TRUE(extension.IsActive());
    row.act(*this);
    EXPECT_FALSE(extension.IsActive());
    EXPECT_FALSE(Window().isVisible());
    // Not compared with null, because in the capture row the pane holds the capture by now. It is
    // released below so the next round starts with none.
    EXPECT_NE(TCaptureManager::Instance().GetCapture(), &Window());
    TCaptureManager::Instance().ReleaseCapture();
  }
}

// All extensions share one window, which has one owner at a time. Stop acts only for the owner,
// while Start takes the window over and makes the former owner inactive.
TEST_F(CursorWindowTest, AnotherExtensionTakesTheOneWindowOver) {
  TMouseExtension other;
  extension.Start(&pane, 40, 30, true, true);
  other.Stop();
  EXPECT_TRUE(extension.IsActive()) << "stop leaves another extension's scroll alone";
  other.Start(&pane, 40, 30, true, false);
  EXPECT_FALSE(extension.IsActive());
  EXPECT_TRUE(other.IsActive());
}

// The inner extension is destroyed in the middle of a scroll, with the pointer far enough off
// centre to have steps due. The fixture's extension still keeps the window alive, so its cleared
// owner can be inspected.
TEST_F(CursorWindowTest, AnOwnerThatGoesStopsItAndTheLastExtensionTakesTheWindow) {
  {
    TMouseExtension other;
    other.Start(&pane, 40, 30, true, true);
    Send(QEvent::MouseMove, QPoint(10, 60));
  }
  EXPECT_FALSE(Window().Active());
  EXPECT_EQ(Window().Owner(), nullptr);
  clock.Advance(1000);  // no timer calls into the gone owner
}

// The exception thrown during the tick must not come out of Advance, or the test itself would
// fail. The scroll ends instead of failing again on each tick.
TEST_F(CursorWindowTest, AFailingScrollHandlerStopsTheAutoScroll) {
  extension.OnScroll = TAutoScrollEvent::Of<&TScrollLog::Throw>(&log);
  extension.Start(&pane, 40, 30, true, true);
  Send(QEvent::MouseMove, QPoint(10, 60));
  clock.Advance(1000);
  EXPECT_FALSE(extension.IsActive());
}

TEST_F(CursorWindowTest, PaintsItsColour) {
  extension.SetColor(RGB(0x20, 0x40, 0x60));
  extension.Start(&pane, 40, 30, true, true);
  const QImage image = Window().grab().toImage();
  // The centre dot is part of the outline whichever axes scroll, so this pixel is sure to be
  // painted.
  EXPECT_EQ(image.pixelColor(10, 10), QColor(0x20, 0x40, 0x60));
}

// The scroller works through the fixture's extension but with the handler given to Start, so the
// fixture's own log must stay empty. An offset of 24 - 16 = 8 gives 8 / 8 = 1 step to the right.
TEST_F(CursorWindowTest, PaneAutoScrollerStartsOnItsPaneWithItsHandler) {
  TScrollLog paneLog;
  TPaneAutoScroller scroller(extension, pane);
  scroller.Start(40, 30, true, true, TAutoScrollEvent::Of<&TScrollLog::Scrolled>(&paneLog));
  EXPECT_TRUE(scroller.IsActive());
  EXPECT_EQ(Window().OwnerWindow(), &pane);
  Send(QEvent::MouseMove, QPoint(16 + 8, 10));
  clock.Advance(1000);
  EXPECT_EQ(paneLog.totalHorz, 1);
  EXPECT_EQ(log.calls, 0);
  scroller.Stop();
  EXPECT_FALSE(scroller.IsActive());
}

// Uses no fixture, since the fixture's extension would already have created the window. The window
// goes with the last extension, not with the one that happens to leave first.
TEST(CursorWindowLifetime, TheWindowLivesFromTheFirstExtensionToTheLast) {
  EXPECT_EQ(TCursorWindow::Instance(), nullptr);
  auto first = std::make_unique<TMouseExtension>();
  TCursorWindow* window = TCursorWindow::Instance();
  ASSERT_NE(window, nullptr);
  {
    TMouseExtension second;
    EXPECT_EQ(TCursorWindow::Instance(), window);
  }
  EXPECT_EQ(TCursorWindow::Instance(), window);
  first.reset();
  EXPECT_EQ(TCursorWindow::Instance(), nullptr);
}

TEST(AutoScrollCursors, ElevenDistinctShapesWithTheHotSpotInTheMiddle) {
  std::vector<QImage> images;
  for (int i = 0; i < kAutoScrollCursorCount; ++i) {
    const auto kind = TAutoScrollCursor(i);
    const QImage image = AutoScrollCursorImage(kind);
    ASSERT_FALSE(image.isNull()) << AutoScrollCursorName(kind);
    // A fully transparent pixel reads as 0, so any other value means something is drawn where the
    // pointer acts.
    EXPECT_NE(image.pixel(16, 16), 0u) << "ink at the hot spot of " << AutoScrollCursorName(kind);
    // Each image is compared with all those before it, so every pair is compared once.
    for (const QImage& earlier : images) EXPECT_NE(image, earlier) << AutoScrollCursorName(kind);
    images.push_back(image);
    EXPECT_EQ(AutoScrollCursorShape(kind).hotSpot(), QPoint(16, 16));
  }
}

}  // namespace
}  // namespace qm
