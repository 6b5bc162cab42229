// The skip button's repeat timing under a hand-driven clock, and its press tracking.
#include "editor/window/SkipButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/gui/MouseCapture.h"
#include "platform/gui/TickClock.h"

namespace qm {
namespace {

// Feeds the button synthetic mouse events and counts its clicks. Time passes when a test advances
// the clock, so the repeats can be checked to the millisecond without real waiting.
class SkipButtonTest : public testing::Test {
protected:
  SkipButtonTest() {
    button.resize(16, 16);
    button.OnClick = TSkipButton::TNotifyEvent::Of<&SkipButtonTest::Clicked>(this);
  }
  void Clicked(TSkipButton*) { ++clicks; }
  // The event goes straight to the button wherever the point lies, which lets a test report a move
  // outside the widget. A release lists no button as held, while the other events list the left
  // one.
  void Mouse(QEvent::Type type, QPoint point, Qt::MouseButton changed = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(point), QPointF(button.mapToGlobal(point)), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &event);
  }

  // Declared before the button, so the clock is still there while the button is destroyed.
  TManualTickClock clock;
  TSkipButton button;
  int clicks = 0;
};

TEST_F(SkipButtonTest, HeldButtonClicksAtOnceAfterHalfASecondAndThenEvery50Ms) {
  Mouse(QEvent::MouseButtonPress, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button.Pressed());
  // Stepping 499 ms and then 1 ms pins the first repeat to exactly half a second.
  clock.Advance(499);
  EXPECT_EQ(clicks, 1);
  clock.Advance(1);
  EXPECT_EQ(clicks, 2);
  clock.Advance(500);  // one second held: ten more at 50 ms spacing
  EXPECT_EQ(clicks, 12);
  Mouse(QEvent::MouseButtonRelease, QPoint(5, 5));
  EXPECT_FALSE(button.Pressed());
  EXPECT_FALSE(button.Tracking());
  // A timer still running after the release would add 20 clicks in this second.
  clock.Advance(1000);
  EXPECT_EQ(clicks, 12);
}

TEST_F(SkipButtonTest, DraggingOffStopsTheRepeatsAndDraggingBackResumesThem) {
  Mouse(QEvent::MouseButtonPress, QPoint(5, 5));
  clock.Advance(500);
  EXPECT_EQ(clicks, 2);
  // The button is 16 pixels wide, so its own x values run from 0 to 15. Leaving it clears the
  // pressed state but keeps the tracking, which is what lets a return resume the press.
  Mouse(QEvent::MouseMove, QPoint(16, 5), Qt::NoButton);  // x == width is outside
  EXPECT_FALSE(button.Pressed());
  EXPECT_TRUE(button.Tracking());
  clock.Advance(1000);
  EXPECT_EQ(clicks, 2);
  Mouse(QEvent::MouseMove, QPoint(15, 15), Qt::NoButton);
  EXPECT_TRUE(button.Pressed());
  // Two clicks in 100 ms show that the repeats resume at the 50 ms spacing, with no second
  // half-second delay.
  clock.Advance(100);
  EXPECT_EQ(clicks, 4);
}

TEST_F(SkipButtonTest, LosingTheCaptureStopsTheRepeats) {
  Mouse(QEvent::MouseButtonPress, QPoint(5, 5));
  QWidget other;
  // Giving the capture to another widget has to end the press completely, tracking included,
  // although no release ever reaches the button.
  TCaptureManager::Instance().SetCapture(&other);
  EXPECT_FALSE(button.Pressed());
  EXPECT_FALSE(button.Tracking());
  clock.Advance(1000);
  EXPECT_EQ(clicks, 1);
  // The capture manager is shared, so it must let go of the local widget before that widget is
  // destroyed.
  TCaptureManager::Instance().ReleaseCapture();
}

TEST_F(SkipButtonTest, DisabledOrRightButtonPressDoesNothing) {
  // The right button is tried while the button is still enabled, so each refusal is tested for its
  // own reason.
  Mouse(QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
  button.setEnabled(false);
  Mouse(QEvent::MouseButtonPress, QPoint(5, 5));
  clock.Advance(1000);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.Tracking());
}

TEST_F(SkipButtonTest, PaintsADoubleArrowInTheTextColourOnTheFace) {
  for (TSkipButtonKind kind :
       {TSkipButtonKind::Up, TSkipButtonKind::Down, TSkipButtonKind::Left, TSkipButtonKind::Right}) {
    SCOPED_TRACE(static_cast<int>(kind));
    button.SetKind(kind);
    button.resize(20, 20);
    // The widget is rendered into an image, and pixels that match the text colour exactly are
    // counted. The face has 20 x 20 = 400 pixels, so the bounds catch both a missing arrow and a
    // filled face.
    const QImage image = button.grab().toImage();
    const QColor text = button.palette().color(QPalette::ButtonText);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == text) ++ink;
    // Two triangles 4 pixels high and 9 wide: more than a line, less than the face.
    EXPECT_GT(ink, 20);
    EXPECT_LT(ink, 100);
  }
}

}  // namespace
}  // namespace qm
