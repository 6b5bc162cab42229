// The pane's view follows the caret that typing, Return and paste move, and keeps the caret's
// row and the ends of wrapped rows inside the text area that its scroll bars leave.
#include <gtest/gtest.h>

#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "tests/editor/window/MOXWindowTestSupport.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::kWhite;

// One window layout and the pane in it to test. The slot has to be one that the layout shows: 3 is
// the single or the lower pane, 1 the upper and 2 the left one.
struct PaneCase {
  const char* name;
  int slot;
  bool topBottomSplit = false;
  bool leftRightSplit = false;
  bool skipButtons = false;
};

class CaretInView : public ::testing::TestWithParam<PaneCase> {
protected:
  // The whole layout is set before show(), so the tests start from a window already split and
  // fitted with its buttons.
  CaretInView() {
    const PaneCase& c = GetParam();
    window.resize(400, 300);
    if (c.topBottomSplit) {
      window.SetShowVertSeparater(true);
      // The divider at 130 of 300 pixels makes the panes short, so that few rows fit and a wrong
      // page size shows up quickly.
      window.SetVertSeparation(130);
    }
    if (c.leftRightSplit) {
      window.SetShowHorzSeparater(true);
      window.SetHorzSeparation(190);
    }
    window.SetShowHorzSkipButton(c.skipButtons);
    window.SetShowVertSkipButton(c.skipButtons);
    window.show();
  }
  TMOXPane& Pane() { return *window.GetMOXPane(GetParam().slot); }
  TMOXControler& Controler() { return Pane().Controler(); }

  // The last fully visible row, with the caret at its end.
  int32_t CaretToTheLastFullRow() {
    TMOXControler& controler = Controler();
    // With row 5 on top and 10 rows to a page this is row 14. One row further lies past the page.
    const int32_t last = controler.TopRow() + controler.RowsPerPage() - 1;
    controler.MoveCaretTo({last, 0}, false);
    // From the end of the line Return opens an empty row below instead of splitting the text, so
    // what is typed next stands there alone.
    QTest::keyClick(&Pane(), Qt::Key_End);
    return last;
  }

  // The pane lies beside its bars and buttons, and the caret's row wholly inside the pane.
  void ExpectCaretRowInside() {
    TMOXPane& pane = Pane();
    TMOXControler& controler = Controler();
    const int slot = GetParam().slot;
    for (QWidget* control : {static_cast<QWidget*>(window.GetHorzScrollBar(slot)),
                             static_cast<QWidget*>(window.GetVertScrollBar(slot)), static_cast<QWidget*>(window.GetUpButton(slot)),
                             static_cast<QWidget*>(window.GetDownButton(slot)), static_cast<QWidget*>(window.GetLeftButton(slot)),
                             static_cast<QWidget*>(window.GetRightButton(slot))})
      if (control->isVisible()) {
        // Only visible controls are compared, since a layout hides the bars and buttons it does
        // not use and their geometry then means nothing.
        EXPECT_FALSE(pane.geometry().intersects(control->geometry()));
      }
    EXPECT_TRUE(controler.CaretVisible());
    const int32_t rowHeight = controler.Kernel().RowHeight();
    // The lower edge of the caret's row, counted from the top row shown. With the text at 20, 16
    // pixel rows, top row 1 and the caret on row 6, it is 20 + 6 * 16 = 116.
    const int32_t bottom = controler.TextRect().Top + (controler.Caret().Index - controler.TopRow() + 1) * rowHeight;
    EXPECT_LE(bottom, pane.height()) << "the caret's row ends inside the pane";
    // Together with the check above this bounds the row on both sides: it neither ends below the
    // pane nor starts above the text area.
    EXPECT_GE(controler.CaretPoint().Y, controler.TextRect().Top);
  }

  // Ink of the text typed on the caret's row, in the pane's picture.
  int InkBeforeCaret() {
    TMOXControler& controler = Controler();
    const int32_t rowHeight = controler.Kernel().RowHeight();
    const int32_t top = controler.TextRect().Top + (controler.Caret().Index - controler.TopRow()) * rowHeight;
    // One row high, from the text's left edge up to the caret. It stops at the caret's X, so a
    // caret drawn there is not counted as ink.
    const QRect typed(controler.TextRect().Left, top, controler.CaretPoint().X - controler.TextRect().Left, rowHeight);
    return test::CountNotColor(Pane().Image(), typed, kWhite);
  }

  TMOXWindow window;
};

TEST_P(CaretInView, ReturnOnTheLastFullRowScrollsOneRowAndTypingShowsThere) {
  test::LoadLines(window, 100);
  test::GiveFocus(Pane());
  // With a page of a single row the last full row would also be the first, and the scroll would
  // prove little.
  ASSERT_GT(Controler().RowsPerPage(), 1);
  // Taken before the caret moves, so that the check at the end sees the scroll by exactly one row
  // that the new line calls for.
  const int32_t top = Controler().TopRow();
  const int32_t last = CaretToTheLastFullRow();
  QTest::keyClick(&Pane(), Qt::Key_Return);
  QTest::keyClicks(&Pane(), "abc");
  EXPECT_EQ(Controler().Caret().Index, last + 1);
  EXPECT_EQ(Controler().TopRow(), top + 1);
  ExpectCaretRowInside();
  EXPECT_GT(InkBeforeCaret(), 0);
}

// A gauge, a number column and row margins shown once the window is up take their room from
// the page, so that Return on the page's last row still scrolls it into view.
TEST_P(CaretInView, AGaugeNumbersAndMarginsShownLaterTakeTheirRoomFromThePage) {
  test::LoadLines(window, 100);
  test::GiveFocus(Pane());
  // Read before the gauge and margins appear, to show afterwards that they really cost the page
  // some rows.
  const int32_t rowsBefore = Controler().RowsPerPage();
  TMOXKernel& kernel = window.Kernel();
  kernel.SetShowGauge(true);
  kernel.SetShowNumber(true);
  kernel.SetTopMargin(3);
  kernel.SetBottomMargin(2);
  TMOXControler& controler = Controler();
  // The rectangle is read only after all the settings, so it describes the text area they have
  // left over.
  const TPaneRect& text = controler.TextRect();
  const int32_t rowHeight = kernel.RowHeight();
  EXPECT_LT(controler.RowsPerPage(), rowsBefore);
  EXPECT_GE(text.Top, kernel.GetGaugeHeight());
  EXPECT_GE(text.Left, kernel.NumberWidth());
  // This check and the next pin the page to the largest number of whole rows. With the text at 20,
  // 16 pixel rows and a pane 120 high, six rows end at 116 and a seventh would end at 132.
  EXPECT_LE(text.Top + controler.RowsPerPage() * rowHeight, Pane().height()) << "the page's rows are whole";
  EXPECT_GT(text.Top + (controler.RowsPerPage() + 1) * rowHeight, Pane().height()) << "and fill the pane";
  EXPECT_LE(text.Left + controler.ColumnsPerPage() * kernel.CharWidth(), Pane().width());
  // The bars must follow the new page too, or their thumbs and page steps would still describe the
  // larger one.
  EXPECT_EQ(Pane().VertScrollBar().PageSize(), controler.RowsPerPage());
  EXPECT_EQ(Pane().HorzScrollBar().PageSize(), controler.ColumnsPerPage());

  const int32_t top = controler.TopRow();
  // Uses the reduced page. A stale row count would put the caret on a row that is already cut off.
  const int32_t last = CaretToTheLastFullRow();
  QTest::keyClick(&Pane(), Qt::Key_Return);
  QTest::keyClicks(&Pane(), "abc");
  EXPECT_EQ(controler.Caret().Index, last + 1);
  EXPECT_EQ(controler.TopRow(), top + 1);
  ExpectCaretRowInside();
  EXPECT_GT(InkBeforeCaret(), 0);
}

TEST_P(CaretInView, APasteOnTheLastFullRowScrollsOneRow) {
  test::LoadLines(window, 100);
  test::GiveFocus(Pane());
  const int32_t top = Controler().TopRow();
  const int32_t last = CaretToTheLastFullRow();
  // The x joins the end of the caret's row and yz starts the next, so the caret ends one row down
  // at offset 2. The view has to scroll as it does for a typed Return.
  QGuiApplication::clipboard()->setText(QStringLiteral("x\nyz"));
  QTest::keyClick(&Pane(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Controler().Caret().Index, last + 1);
  EXPECT_EQ(Controler().Caret().Offset, 2);
  EXPECT_EQ(Controler().TopRow(), top + 1);
  ExpectCaretRowInside();
  EXPECT_GT(InkBeforeCaret(), 0);
}

TEST_P(CaretInView, APageDownLeavesTheCaretBehind) {
  test::LoadLines(window, 100);
  test::GiveFocus(Pane());
  const int32_t page = Controler().RowsPerPage();
  QTest::keyClick(&Pane(), Qt::Key_PageDown);
  // Paging moves the view by a full page from row 0 and leaves the caret on row 0, out of sight.
  // Following the caret belongs to edits, not to scrolling.
  EXPECT_EQ(Controler().TopRow(), page);
  EXPECT_EQ(Controler().Caret().Index, 0);
}

// Rows wrapped one column short of what the pane shows (room for the caret at a row's end)
// end left of its vertical bar while the line is typed.
TEST_P(CaretInView, TheLastCharacterOfEachWrappedRowIsPaintedInsideThePane) {
  test::GiveFocus(Pane());
  TMOXControler& controler = Controler();
  const int32_t wrap = controler.ColumnsPerPage() - 1;
  // Very short rows would make the three-row layout below meaningless.
  ASSERT_GT(wrap, 4);
  window.Kernel().SetMaxLength(wrap);
  std::string line;
  // Two and a half rows of letters without a blank, so every break falls exactly at the limit: a
  // wrap of 20 gives 50 letters in rows of 20, 20 and 10.
  for (int32_t i = 0; i < wrap * 5 / 2; ++i) line += static_cast<char>('a' + i % 26);
  QTest::keyClicks(&Pane(), QString::fromStdString(line));
  ASSERT_EQ(window.Doc().GetLineCount(), 3) << "the line wraps into three rows";
  // A sideways scroll during typing would bring the row ends into view by itself and hide a wrong
  // width.
  EXPECT_EQ(controler.LeftColumn(), 0);
  ExpectCaretRowInside();
  TMOXPane& pane = Pane();
  EXPECT_LE(pane.geometry().right(), window.GetVertScrollBar(GetParam().slot)->geometry().left());
  const int32_t rowHeight = controler.Kernel().RowHeight();
  const int32_t cell = controler.Kernel().CharWidth();
  const TPaneRect& text = controler.TextRect();
  // Only the first two rows are full. The third ends about halfway and has no character in the
  // last column.
  for (int32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    ASSERT_EQ(window.Doc().GetLineLength(row), wrap);
    // Columns count from 0, so a wrap of 20 puts the last character in column 19, less whatever is
    // scrolled off at the left.
    const int32_t column = wrap - 1 - controler.LeftColumn();
    const QRect last(text.Left + column * cell, text.Top + (row - controler.TopRow()) * rowHeight, cell, rowHeight);
    // QRect::right() is the last pixel inside, hence the strict comparison: a cell 8 wide at 152
    // ends at pixel 159 and just fits a width of 160.
    EXPECT_LT(last.right(), text.Right);
    EXPECT_LT(last.right(), pane.width());
    EXPECT_GT(test::CountNotColor(pane.Image(), last, kWhite), 0) << "the last character has ink";
  }
}

// Each of the five tests runs once for every layout, and the case's name becomes part of the
// test's name, so it may hold only letters, digits and underscores. Fields left out of a case stay
// false.
INSTANTIATE_TEST_SUITE_P(Panes, CaretInView,
                         ::testing::Values(PaneCase{"OnePane", 3}, PaneCase{"OnePaneWithSkipButtons", 3, false, false, true},
                                           PaneCase{"UpperPaneOfATopBottomSplit", 1, true},
                                           PaneCase{"LowerPaneOfATopBottomSplit", 3, true},
                                           PaneCase{"LeftPaneOfALeftRightSplit", 2, false, true, true}),
                         [](const ::testing::TestParamInfo<PaneCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qm
