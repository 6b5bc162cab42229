// The three-dot button's press tracking and dots, and the borderless drop-down holder.
#include "ui/ReferButton.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "platform/gui/MouseCapture.h"
#include "tests/ui/MouseEvents.h"
#include "ui/NBComboBox.h"
#include "ui/ROComboBox.h"

namespace qm {
namespace {

using test::SendMouse;

// Shows a button 16 wide and 18 high and counts its OnClick calls, so tests can send it mouse
// events in its own coordinates.
class ReferButtonPress : public testing::Test {
protected:
  void SetUp() override {
    button.resize(16, 18);
    button.OnClick = [this] { ++clicks; };
    button.show();
    // A failed assertion in SetUp keeps the test body from running on a window that never
    // appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  }
  // The capture manager is shared by the whole process, so a capture left over would reach into
  // the next test. TearDown runs before the button member is destroyed.
  void TearDown() override { TCaptureManager::Instance().ReleaseCapture(); }

  TReferButton button;
  int clicks = 0;
};

TEST_F(ReferButtonPress, ShowsPressedOnlyWhileThePointerIsInsideAndClicksOnlyThere) {
  struct Row {
    const char* name;
    QPoint release;
    int clicks;
  };
  // With a width of 16, x = 8 lies inside and x = 40 outside.
  const Row rows[] = {{"let go inside", QPoint(8, 9), 1}, {"let go outside", QPoint(40, 9), 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    clicks = 0;
    SendMouse(&button, QEvent::MouseButtonPress, QPoint(8, 9), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(button.Pressed());
    // Leaving the button only suspends the press. In the first row the pointer comes back to (8,
    // 9), and letting go there still clicks.
    SendMouse(&button, QEvent::MouseMove, QPoint(40, 9), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(button.Pressed());
    SendMouse(&button, QEvent::MouseMove, row.release, Qt::NoButton, Qt::LeftButton);
    SendMouse(&button, QEvent::MouseButtonRelease, row.release, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(button.Pressed());
    EXPECT_FALSE(button.Tracking());
    EXPECT_EQ(clicks, row.clicks);
  }
}

TEST_F(ReferButtonPress, LosingTheCaptureEndsThePressWithoutAClick) {
  SendMouse(&button, QEvent::MouseButtonPress, QPoint(8, 9), Qt::LeftButton, Qt::LeftButton);
  QWidget other;
  // No release event is sent: handing the capture to another widget is enough to end the press.
  TCaptureManager::Instance().SetCapture(&other);
  EXPECT_FALSE(button.Pressed());
  EXPECT_FALSE(button.Tracking());
  EXPECT_EQ(clicks, 0);
}

TEST(ReferButtonDots, GrowWithTheButtonAndNeverVanish) {
  struct Row {
    int width;
    int dot;
  };
  // Widths 4 and 10 both stop at the minimum of 1; above that the dot grows, to 6 at a width of
  // 30.
  const Row rows[] = {{4, 1}, {10, 1}, {16, 2}, {22, 4}, {30, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.width);
    EXPECT_EQ(TReferButton::DotSize(row.width), row.dot);
  }
}

TEST(ReferButtonDropDownHolder, HidesTheComboBoxFrameOutsideItself) {
  TNBComboBox holder;
  holder.resize(120, 20);
  holder.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
  // The box reaches 2 pixels past the holder on each side, 120 + 2 + 2 = 124, and Qt clips a child
  // to its parent, which hides the frame.
  EXPECT_EQ(holder.ComboBox()->geometry(), QRect(-2, -2, 124, 24));
  holder.ComboBox()->SetReadOnly(true);
  // A QComboBox has a line edit only while it is editable, so read-only here means an editable box
  // whose text cannot be typed over.
  EXPECT_TRUE(holder.ComboBox()->lineEdit()->isReadOnly());
  EXPECT_EQ(holder.focusProxy(), holder.ComboBox());
}

}  // namespace
}  // namespace qm
