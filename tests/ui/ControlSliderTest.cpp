// The control slider's pages sliding in over time from each side, and the scale spy.
#include "ui/ControlSlider.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/gui/TickClock.h"
#include "ui/ScaleSpy.h"

namespace qm {
namespace {

// One slide style with the page's offsets from its resting place at (0, 0). A style names the
// direction of travel, so ssRight starts at x -100, one full width to the left; the diagonal
// styles shift both axes.
struct SlideRow {
  const char* name;
  TSlideStyle style;
  QPoint start;
  QPoint half;  // after 50 ms: a quarter of the time, half of the way
};

// A 100 x 80 page in a 100 x 80 slider.
const SlideRow kSlideRows[] = {
    {"right", TSlideStyle::ssRight, {-100, 0}, {-50, 0}},
    {"down", TSlideStyle::ssDown, {0, -80}, {0, -40}},
    {"left", TSlideStyle::ssLeft, {100, 0}, {50, 0}},
    {"up", TSlideStyle::ssUp, {0, 80}, {0, 40}},
    {"right and down", TSlideStyle::ssRightDown, {-100, -80}, {-50, -40}},
    {"right and up", TSlideStyle::ssRightUp, {-100, 80}, {-50, 40}},
    {"left and down", TSlideStyle::ssLeftDown, {100, -80}, {50, -40}},
    {"left and up", TSlideStyle::ssLeftUp, {100, 80}, {50, 40}},
};

TEST(ControlSliderMotion, PagesComeInFromTheirSideAndStopInPlace) {
  const QSize size(100, 80);
  for (const SlideRow& row : kSlideRows) {
    SCOPED_TRACE(row.name);
    bool moving = false;
    EXPECT_EQ(TControlSlider::StartPosition(row.style, size, size), row.start);
    // At time 0 the page stands at its start and already counts as moving. As 50 ms is a quarter
    // of the time, a slide lasts 200 ms, so 250 ms is past the end and must give exactly (0, 0).
    EXPECT_EQ(TControlSlider::SlidePosition(row.style, size, size, 0, moving), row.start);
    EXPECT_TRUE(moving);
    EXPECT_EQ(TControlSlider::SlidePosition(row.style, size, size, 50, moving), row.half);
    EXPECT_TRUE(moving);
    EXPECT_EQ(TControlSlider::SlidePosition(row.style, size, size, 250, moving), QPoint(0, 0));
    EXPECT_FALSE(moving);
  }
}

// The clock is declared before the slider and so is destroyed after it. Time passes only when a
// test advances the clock.
class ControlSliderPages : public testing::Test {
protected:
  void SetUp() override {
    slider.resize(100, 80);
    for (QWidget*& page : pages) {
      page = new QWidget;
      page->resize(100, 80);
      slider.AddPage(page);
    }
    // A child widget is visible only if its parent is shown, so the visibility checks below need
    // the slider on screen.
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
  }

  TManualTickClock clock;
  TControlSlider slider;
  QWidget* pages[2] = {};
};

TEST_F(ControlSliderPages, ThePageMovesOnTheTickClockInEachDirection) {
  EXPECT_EQ(slider.PageCount(), 2);
  EXPECT_FALSE(pages[0]->isVisible());
  for (const SlideRow& row : kSlideRows) {
    SCOPED_TRACE(row.name);
    // Clears the choice left by the previous row; choosing the page already shown would start no
    // slide.
    slider.SetActivePage(nullptr);
    slider.SetSlideStyle(row.style);
    slider.SetActivePage(pages[0]);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_EQ(pages[0]->pos(), row.start);
    EXPECT_TRUE(slider.Sliding());
    // Three ticks of 16 ms.
    clock.Advance(48);
    bool moving = false;
    // The expected place is computed from the 48 ms elapsed, which ties the moving widget to the
    // same function the motion test checks by numbers.
    EXPECT_EQ(pages[0]->pos(), TControlSlider::SlidePosition(row.style, QSize(100, 80), QSize(100, 80), 48, moving));
    clock.Advance(300);
    EXPECT_EQ(pages[0]->pos(), QPoint(0, 0));
    EXPECT_FALSE(slider.Sliding());
  }
}

TEST_F(ControlSliderPages, ChoosingTheShownPageStartsNothing) {
  slider.SetActivePage(pages[0]);
  clock.Advance(400);
  ASSERT_FALSE(slider.Sliding());
  slider.SetActivePage(pages[0]);
  EXPECT_FALSE(slider.Sliding());
  EXPECT_EQ(pages[0]->pos(), QPoint(0, 0));
  EXPECT_TRUE(pages[0]->isVisible());
}

TEST_F(ControlSliderPages, AChoiceMidSlideHidesTheHalfMovedPageAndStartsTheNewOne) {
  slider.SetSlideStyle(TSlideStyle::ssLeft);
  slider.SetActivePage(pages[0]);
  clock.Advance(48);
  ASSERT_NE(pages[0]->pos(), QPoint(0, 0));
  slider.SetActivePage(pages[1]);
  EXPECT_FALSE(pages[0]->isVisible());
  EXPECT_TRUE(pages[1]->isVisible());
  // The new page begins a full width away, not where the interrupted page had got to, and it has
  // the whole slide time ahead of it.
  EXPECT_EQ(pages[1]->pos(), QPoint(100, 0));
  EXPECT_EQ(slider.ShownPage(), pages[1]);
  clock.Advance(400);
  EXPECT_EQ(pages[1]->pos(), QPoint(0, 0));
  EXPECT_FALSE(pages[0]->isVisible());
  EXPECT_FALSE(slider.Sliding());
}

TEST(ScaleSpyTest, AFormThatIsNotScaledLeavesTheSpyAtOneToOne) {
  QWidget form;
  // The spy is a child of the form, which deletes it, so the test does not.
  TScaleSpy* spy = TScaleSpy::CreateOnParent(&form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(spy->parentWidget(), &form);
  EXPECT_EQ(spy->Multiplier(), 1);
  EXPECT_EQ(spy->Divisor(), 1);
  // Showing a form also shows its children unless they were explicitly hidden, so this checks that
  // the spy stays out of sight.
  EXPECT_FALSE(spy->isVisible());
  spy->ChangeScale(3, 2);
  EXPECT_EQ(spy->Multiplier(), 3);
  EXPECT_EQ(spy->Divisor(), 2);
}

}  // namespace
}  // namespace qm
