/*
 * Checks how a caret turns its position, style and row metrics into calls on its host. The tests
 * drive a TCaretControlerStd attached to a recording CaretHostDouble and compare the getters, the
 * call text from Take() or the rectangles from Inverted(). Take() empties the log, so a bare call
 * drops the preparation and the next expected string holds just what followed. Drawing goes either
 * through the host's system caret or through inverted rectangles, and the last test switches
 * between the two.
 */
#include <gtest/gtest.h>

#include "editor/control/CaretControler.h"
#include "tests/editor/control/CaretHostDouble.h"

namespace qm::test {
namespace {

struct CaretFixture : ::testing::Test {
  CaretFixture() {
    caret.SetLineHeight(20);
    caret.SetCharWidth(8);
    caret.SetTopMargin(3);
    caret.SetBottomMargin(2);
  }
  CaretHostDouble host;  // outlives the caret, which detaches from it when it goes
  TCaretControlerStd caret{400};
};

TEST_F(CaretFixture, TheShapeFollowsTheStyle) {
  struct Row {
    TCaretStyle style;
    int32_t offsetY, width, height;
  };
  // With a row of 20 and margins of 3 and 2, the bar is 20 - 3 - 2 = 15 high and starts 3 below
  // the row's top. Overwrite takes the character width of 8, and thin ignores both margins.
  for (const Row& row : {Row{TCaretStyle::Insert, 3, 2, 15}, Row{TCaretStyle::Overwrite, 3, 8, 15},
                         Row{TCaretStyle::Thin, 0, 1, 20}}) {
    SCOPED_TRACE(static_cast<int>(row.style));
    caret.SetStyle(row.style);
    caret.SetPos(10, 40);
    EXPECT_EQ(caret.X(), 10);
    EXPECT_EQ(caret.Y(), 40 + row.offsetY);
    EXPECT_EQ(caret.Width(), row.width);
    EXPECT_EQ(caret.Height(), row.height);
  }
  // The margins now add up to 32 in a row of 20, so the plain difference would be -12.
  caret.SetTopMargin(30);
  EXPECT_EQ(caret.Height(), 20) << "thin: the whole row";
  caret.SetStyle(TCaretStyle::Insert);
  EXPECT_EQ(caret.Height(), 0) << "margins larger than the row leave no bar, not a negative one";
}

TEST_F(CaretFixture, AttachingMakesTheShapeAndLendsTheBlinkTimeUntilDetached) {
  caret.Attach(host);
  EXPECT_EQ(host.Take(), "create 2x15; blink 400");
  caret.Attach(host);
  EXPECT_EQ(host.Take(), "") << "attached already";
  caret.SetBlinkTime(0);
  EXPECT_EQ(host.Take(), "blink 0") << "a new time reaches an attached caret at once";
  caret.Detach();
  // 530 is the blink time the double starts with; the caret gives it back before it destroys the
  // shape.
  EXPECT_EQ(host.Take(), "blink 530; destroy");
  EXPECT_FALSE(caret.Attached());
  caret.SetBlinkTime(400);
  caret.Detach();
  EXPECT_EQ(host.Take(), "");
  // The host now blinks at the caret's own 400, so attaching finds nothing to change.
  host.blinkTime = 400;
  caret.Attach(host);
  EXPECT_EQ(host.Take(), "create 2x15") << "the same blink time is not set again";
}

TEST_F(CaretFixture, ShowAndHideNestAndPutTheHostsCaretBack) {
  caret.Show();
  EXPECT_EQ(caret.ShowCount(), 1);
  // Brings the count back to 0 before a host exists, so the Show() after attaching is a first show
  // again.
  caret.Hide();
  caret.Attach(host);
  // Written straight into the double, so no call is logged. SetPos() then moves the host's caret
  // on to 10,43, which is the place the first show finds and the last hide restores.
  host.pos = {7, 9};
  host.Take();
  caret.SetPos(10, 40);
  EXPECT_EQ(host.Take(), "pos 10,43") << "the system caret moves at once";
  caret.Show();
  EXPECT_EQ(host.Take(), "pos 10,43; show");
  caret.Show();
  caret.Hide();
  EXPECT_EQ(host.Take(), "");
  EXPECT_TRUE(caret.Visible());
  caret.Hide();
  EXPECT_EQ(host.Take(), "hide; pos 10,43") << "the place found at the show";
  EXPECT_FALSE(caret.Visible());
}

TEST_F(CaretFixture, AShapeChangeOfAVisibleCaretMakesItAgainAndShowsIt) {
  caret.Attach(host);
  caret.SetPos(0, 0);
  caret.Show();
  host.Take();
  // The size is fixed when the shape is created, so a new width needs a destroy and a create, with
  // the position set again before the show.
  caret.SetStyle(TCaretStyle::Overwrite);
  EXPECT_EQ(host.Take(), "hide; destroy; create 8x15; pos 0,3; show");
  caret.SetStyle(TCaretStyle::Overwrite);
  caret.SetLineHeight(20);
  EXPECT_EQ(host.Take(), "") << "unchanged values do nothing";
  caret.Hide();
  host.Take();
  caret.SetCharWidth(10);
  EXPECT_EQ(host.Take(), "destroy; create 10x15; pos 0,3") << "a hidden caret stays hidden";
}

TEST_F(CaretFixture, ASelfDrawnCaretInvertsItsRectangleAndMovesItsInversion) {
  caret.SetUseSystemCaret(false);
  caret.Attach(host);
  EXPECT_EQ(host.Take(), "") << "no shape on the host, nor its blink time";
  caret.SetPos(10, 40);
  caret.Show();
  EXPECT_EQ(host.Inverted(), "10,43 2x15");
  caret.SetPos(20, 40);
  EXPECT_EQ(host.Inverted(), "20,43 2x15");
  caret.SetStyle(TCaretStyle::Thin);
  EXPECT_EQ(host.Inverted(), "20,40 1x20");
  caret.Hide();
  EXPECT_EQ(host.Inverted(), "");
  // Inverting here would leave a mark on the screen that no later hide takes away.
  caret.SetPos(30, 40);
  EXPECT_EQ(host.Inverted(), "") << "a hidden caret leaves the pixels alone";
  caret.Show();
  caret.Detach();
  EXPECT_EQ(host.Inverted(), "") << "detaching takes the inversion away";
}

TEST_F(CaretFixture, SwitchingTheKindOfAVisibleCaretRedrawsItTheNewWay) {
  caret.Attach(host);
  caret.SetPos(10, 40);
  caret.Show();
  host.Take();
  caret.SetUseSystemCaret(false);
  EXPECT_EQ(host.Take(), "hide; destroy; invert 10,43 2x15");
  caret.SetUseSystemCaret(true);
  EXPECT_EQ(host.Inverted(), "");
  // Inverted() does not clear the log, so the inversion that erased the self-drawn bar still comes
  // first here.
  EXPECT_EQ(host.Take(), "invert 10,43 2x15; create 2x15; pos 10,43; show");
}

}  // namespace
}  // namespace qm::test
