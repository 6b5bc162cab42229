/*
 * Checks where and when a pane draws its caret. Commands and setters on the pane move its text
 * position, scroll it or change its mode; the pane passes the result to the attached
 * TCaretControlerStd, and Drawn() reads the pixels back as one string. With cells of 8 and rows of
 * 16 pixels, the expected x is 8 times the column and y is 16 times the row, shifted by scrolling,
 * margins or the areas beside the text. The show count is checked as well, because the pane's
 * hides and shows have to balance.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/control/CaretHostDouble.h"
#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

// A pane of ten rows of 16 pixels and 100 cells of 8 whose caret is drawn on a host double.
class ControlerCaret : public ::testing::Test {
protected:
  ControlerCaret() {
    kernel->SetReturnStyle(TReturnStyle::rsLF);
    caret.Attach(host);
    pane().SetCaretControler(&caret);
  }
  // The members go in reverse order, so the caret is destroyed before the fixture that holds the
  // pane. Taking the caret away here keeps the pane from using it after that.
  ~ControlerCaret() override { pane().SetCaretControler(nullptr); }

  TMOXControler& pane() { return fixture.Pane(); }
  // The caret's corner and size, or "hidden".
  std::string Drawn() {
    if (!caret.Visible()) return "hidden";
    return std::to_string(caret.X()) + "," + std::to_string(caret.Y()) + " " + std::to_string(caret.Width()) + "x" +
           std::to_string(caret.Height());
  }

  ControlerFixture fixture;
  // A reference into the fixture, so it has to be declared after it.
  std::unique_ptr<TMOXKernel>& kernel = fixture.kernel;
  CaretHostDouble host;
  TCaretControlerStd caret{500};
};

TEST_F(ControlerCaret, TheCaretStandsAtItsTextPositionAfterEveryMotion) {
  fixture.Setup("ab\nc|d");
  EXPECT_EQ(Drawn(), "8,16 2x16");
  EXPECT_TRUE(pane().CaretVisible());
  // Code 4 moves right and code 1 moves up, so the caret goes from column 1 to 2 and then from row
  // 1 to row 0.
  EXPECT_TRUE(pane().ExecuteCommand(4));
  EXPECT_EQ(Drawn(), "16,16 2x16");
  EXPECT_TRUE(pane().ExecuteCommand(1));
  EXPECT_EQ(Drawn(), "16,0 2x16");
  EXPECT_EQ(caret.ShowCount(), 1) << "every update's hide was matched by a show";
}

TEST_F(ControlerCaret, TheCaretIsHiddenWhileADisplayUpdateRuns) {
  fixture.Setup("a|b");
  pane().BeginDisplayUpdate();
  // Updates nest: the caret comes back with the outermost end, not with the first.
  pane().BeginDisplayUpdate();
  EXPECT_EQ(Drawn(), "hidden");
  pane().EndDisplayUpdate();
  EXPECT_EQ(Drawn(), "hidden");
  pane().EndDisplayUpdate();
  EXPECT_EQ(Drawn(), "8,0 2x16");
}

TEST_F(ControlerCaret, TheStyleFollowsTheInputModeAndTheSelection) {
  fixture.Setup("a|bc");
  pane().SetInputMode(TInputMode::Overwrite);
  EXPECT_EQ(Drawn(), "8,0 8x16");
  EXPECT_TRUE(pane().ExecuteCommand(8));
  EXPECT_EQ(Drawn(), "16,0 1x16") << "thin while a selection exists";
  // The plain move to the right clears the selection made by code 8, so the wide overwrite caret
  // returns, now at column 3.
  EXPECT_TRUE(pane().ExecuteCommand(4));
  EXPECT_EQ(Drawn(), "24,0 8x16");
  pane().SetInputMode(TInputMode::Insert);
  EXPECT_EQ(Drawn(), "24,0 2x16");
}

TEST_F(ControlerCaret, RowMarginsMoveTheBarInsideTheTallerRow) {
  // A row becomes 3 + 16 + 2 = 21 pixels high, so row 1 starts at 21 and its bar at 24. The thin
  // caret fills the row and so starts at 21.
  kernel->SetTopMargin(3);
  kernel->SetBottomMargin(2);
  fixture.Setup("ab\nc|d");
  EXPECT_EQ(Drawn(), "8,24 2x16") << "row 1 of 21 pixels, the bar below the top margin";
  EXPECT_TRUE(pane().ExecuteCommand(8));
  EXPECT_EQ(Drawn(), "16,21 1x21");
}

TEST_F(ControlerCaret, AScrolledOutCaretIsHiddenAndComesBack) {
  fixture.Setup("|" + NumberedLines(30));
  pane().SetTopRow(1);
  EXPECT_EQ(Drawn(), "hidden");
  EXPECT_FALSE(pane().CaretVisible());
  EXPECT_EQ(caret.ShowCount(), 0);
  pane().SetTopRow(0);
  EXPECT_EQ(Drawn(), "0,0 2x16");
  // Going to the end of the text scrolls the pane so that row 29 is the tenth visible one: 9 * 16
  // = 144.
  EXPECT_TRUE(pane().ExecuteCommand(32));
  EXPECT_EQ(Drawn(), "16,144 2x16") << "the last row is the tenth on the page";
}

TEST_F(ControlerCaret, TheLeftColumnShiftsTheCaretAndABoxCornerBeyondTheLineEnd) {
  fixture.Setup("ab|\ncd");
  // Code 12 widens a box by a column, here from 2 to 5, and 5 * 8 = 40. Scrolling by 2 columns
  // gives 24; 4 more put the left column at 6, past the caret.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pane().ExecuteCommand(12));
  EXPECT_EQ(Drawn(), "40,0 1x16") << "at the box column, past the text";
  EXPECT_TRUE(pane().ScrollBy(2, 0));
  EXPECT_EQ(Drawn(), "24,0 1x16");
  EXPECT_TRUE(pane().ScrollBy(4, 0));
  EXPECT_EQ(Drawn(), "hidden") << "left of the text area";

  // The view starts at most at the last column of the column limit, however far it is asked.
  kernel->SetMaxLength(20);
  // The left column is already 6, so a plain 32-bit sum would overflow before it could be limited
  // to 19.
  EXPECT_TRUE(pane().ScrollBy(INT32_MAX, 0));
  EXPECT_EQ(pane().LeftColumn(), 19);
  pane().SetLeftColumn(1000);
  EXPECT_EQ(pane().LeftColumn(), 19);
}

TEST_F(ControlerCaret, TheAreasPlaceTheCaretAndTheGaugeFollowsItsColumn) {
  kernel->SetShowGauge(true);
  kernel->SetShowNumber(true);
  pane().UpdateLayout(800, 160);
  fixture.Setup("ab|c");
  const TPaneRect text = pane().TextRect();
  // The gauge and the row numbers take room beside the text, so the expected place is counted from
  // the text area's corner.
  EXPECT_EQ(Drawn(), std::to_string(text.Left + 16) + "," + std::to_string(text.Top) + " 2x16");
  EXPECT_EQ(pane().GaugeCaretColumn(), 2);
  kernel->SetShowGauge(false);
  // The gauge column is worked out when the caret is placed; with the gauge off it becomes -1.
  pane().PlaceCaret();
  EXPECT_EQ(pane().GaugeCaretColumn(), -1);
}

TEST_F(ControlerCaret, ADetachedPaneLeavesTheCaretAlone) {
  fixture.Setup("a|b");
  pane().SetCaretControler(nullptr);
  EXPECT_EQ(caret.ShowCount(), 0) << "the pane's show is given back";
  EXPECT_TRUE(pane().ExecuteCommand(4));
  EXPECT_EQ(caret.ShowCount(), 0);
  pane().SetCaretControler(&caret);
  // The move to column 2 was made without a caret, and attaching one draws it at the current place
  // at once.
  EXPECT_EQ(Drawn(), "16,0 2x16");
}

}  // namespace
}  // namespace qm::test
