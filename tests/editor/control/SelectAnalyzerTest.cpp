// Tests of the selection: stream, box and whole-row ranges in document order, the part of each
// row that shows selected, where the caret belongs, and the rows reported for redrawing.
#include "editor/control/SelectAnalyzer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/control/LayoutTestDocument.h"

namespace qm {
namespace {

std::string Show(TLinePosition pos) { return "(" + std::to_string(pos.Index) + "," + std::to_string(pos.Offset) + ")"; }

// One step of a gesture: B begins, E extends; S stream, X box, R rows (the row in pos.Index).
struct SelectStep {
  // Two letters and the terminating null.
  char op[3];
  TLinePosition pos;
};

void Perform(TSelectAnalyzer& selection, const std::vector<SelectStep>& steps) {
  for (const SelectStep& step : steps) {
    // The copy into a std::string makes the comparisons below compare characters; comparing the
    // array with a literal would compare addresses.
    const std::string op = step.op;
    if (op == "BS") selection.BeginStreamSelect(step.pos);
    if (op == "BX") selection.BeginBoxSelect(step.pos);
    // Row steps use only the index, so the tables write their positions as {1} and leave the
    // offset out.
    if (op == "BR") selection.BeginRowSelect(step.pos.Index);
    if (op == "ES") selection.ExtendStreamSelect(step.pos);
    if (op == "EX") selection.ExtendBoxSelect(step.pos);
    if (op == "ER") selection.ExtendRowSelect(step.pos.Index);
  }
}

// "range (a)-(b) mode m [row parts] caret (c)", a row part "start-end" or "-" when unselected.
std::string Describe(TSelectAnalyzer& selection, int32_t rowCount) {
  // The range comes back in document order, so it can't tell which end moves. The caret is read
  // separately from the active end: a selection dragged from (2,1) up to (0,1) has the same range
  // as one dragged down, but its caret is (0,1).
  TLinePosition start, end, caret;
  selection.GetRange(start, end);
  selection.GetActiveEnd(caret);
  // In the tables below mode 0 goes with "nosel", mode 1 with stream and row selections, and mode
  // 2 with boxes that have a width.
  std::string text = "range " + Show(start) + "-" + Show(end) + " mode " +
                     std::to_string(static_cast<int>(selection.Mode())) + (selection.HasSelection() ? " sel" : " nosel") +
                     " [";
  for (int32_t row = 0; row < rowCount; ++row) {
    // No real offset is -9, so a row reported as selected without its bounds being set would show
    // up in the text.
    int32_t from = -9, to = -9;
    if (row > 0) text += ' ';
    text += selection.RowSelRange(row, from, to) ? std::to_string(from) + "-" + std::to_string(to) : "-";
  }
  return text + "] caret " + Show(caret);
}

// The expected text is what Describe returns, except in the NotifyRange test, where it is the list
// of reported rows.
struct Case {
  const char* name;
  std::vector<SelectStep> steps;
  const char* expected;
};

// Holds a selection over a document and logs its row reports as text. GoogleTest builds a new
// fixture for each test, so the log starts empty, but within a test it grows until cleared. The
// selection is given the document's address and is declared after it, so it is destroyed first.
class SelectAnalyzerTest : public ::testing::Test {
protected:
  SelectAnalyzerTest() {
    selection.SetDocument(&document);
    selection.OnRowsChanged = TRowsChangedEvent::Of<&SelectAnalyzerTest::RowsChanged>(this);
  }

  // Rows: 0 "abcd" wrapped, 1 "efg" CR LF, 2 "hi" CR LF, 3 "xyz" last.
  void UseWrappedDocument() {
    // A width of 4 columns breaks "abcdefg" after 'd', which gives a row that ends without a line
    // end. The expected row parts depend on this.
    test::WrapAtColumns(document, widths, 4);
    test::SetDocumentText(document, u"abcdefg\r\nhi\r\nxyz");
    ASSERT_EQ(document.LineCount(), 4);
  }

  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Check resets before a case and not after it, so cases don't affect each other and the last
      // one's selection can still be examined once Check returns.
      selection.Reset();
      Perform(selection, c.steps);
      EXPECT_EQ(Describe(selection, document.LineCount()), c.expected);
    }
  }

  void RowsChanged(int32_t firstRow, int32_t rowCount) {
    // Each report is written as first row + count, so "0+3 1+2" means rows 0 to 2, then rows 1 and
    // 2. The order and number of reports are thus compared too.
    reports += (reports.empty() ? "" : " ") + std::to_string(firstRow) + "+" + std::to_string(rowCount);
  }

  test::TestWidths widths;
  TMOXDocument document;
  TSelectAnalyzer selection;
  std::string reports;
};

// A row part's end is exclusive, and a line end inside the range counts as one column, even CR LF.
// From (0,1) to (2,1), wrapped row 0 shows 1-4 with no line end to add, row 1 "efg" shows 0-4, its
// three characters and the line end, and row 2 shows 0-1. Starting at (2,2), after "hi", row 2
// shows 2-3, the line end alone.
TEST_F(SelectAnalyzerTest, StreamSelectionsRunInDocumentOrderAndShowTheLineEndsInside) {
  UseWrappedDocument();
  Check({
      {"forward", {{"BS", {0, 1}}, {"ES", {2, 1}}}, "range (0,1)-(2,1) mode 1 sel [1-4 0-4 0-1 -] caret (2,1)"},
      {"backward", {{"BS", {2, 1}}, {"ES", {0, 1}}}, "range (0,1)-(2,1) mode 1 sel [1-4 0-4 0-1 -] caret (0,1)"},
      {"just begun", {{"BS", {1, 1}}}, "range (1,1)-(1,1) mode 0 nosel [- - - -] caret (1,1)"},
      {"back at the anchor", {{"BS", {1, 1}}, {"ES", {2, 0}}, {"ES", {1, 1}}},
       "range (1,1)-(1,1) mode 0 nosel [- - - -] caret (1,1)"},
      {"into the last row", {{"BS", {2, 2}}, {"ES", {3, 3}}}, "range (2,2)-(3,3) mode 1 sel [- - 2-3 0-3] caret (3,3)"},
  });
}

// A whole row ends at the start of the next one, so row 1 gives (1,0)-(2,0); the last row has no
// next and stops at (3,3). Going upward from row 2 to row 1 the first row stays whole, so the
// range still ends at (3,0) while the caret moves to (1,0).
TEST_F(SelectAnalyzerTest, RowSelectionsCoverWholeRowsFromEitherSide) {
  UseWrappedDocument();
  Check({
      {"a wrapped row", {{"BR", {0}}}, "range (0,0)-(1,0) mode 1 sel [0-4 - - -] caret (1,0)"},
      {"a row with a line end", {{"BR", {1}}}, "range (1,0)-(2,0) mode 1 sel [- 0-4 - -] caret (2,0)"},
      {"the last row ends at its own end", {{"BR", {3}}}, "range (3,0)-(3,3) mode 1 sel [- - - 0-3] caret (3,3)"},
      {"upward", {{"BR", {2}}, {"ER", {1}}}, "range (1,0)-(3,0) mode 1 sel [- 0-4 0-3 -] caret (1,0)"},
      {"downward to the last row", {{"BR", {1}}, {"ER", {3}}}, "range (1,0)-(3,3) mode 1 sel [- 0-4 0-3 0-3] caret (3,3)"},
      {"a row past the end is the last", {{"BR", {9}}}, "range (3,0)-(3,3) mode 1 sel [- - - 0-3] caret (3,3)"},
      {"a negative row is the first", {{"BR", {-4}}}, "range (0,0)-(1,0) mode 1 sel [0-4 - - -] caret (1,0)"},
  });
}

// Rows extended by characters keep the far side of the first row as anchor: from row 2 up to (0,2)
// the range ends at (3,0), and from row 1 to its own start it is empty. Characters extended by
// rows keep the exact anchor, so (2,1) stays the end when row 0 is added.
TEST_F(SelectAnalyzerTest, MixedUnitsKeepTheirAnchorWholeOrExact) {
  UseWrappedDocument();
  Check({
      {"rows extended by character", {{"BR", {1}}, {"ES", {2, 1}}},
       "range (1,0)-(2,1) mode 1 sel [- 0-4 0-1 -] caret (2,1)"},
      {"rows extended by character above them", {{"BR", {2}}, {"ES", {0, 2}}},
       "range (0,2)-(3,0) mode 1 sel [2-4 0-4 0-3 -] caret (0,2)"},
      {"rows extended back to their start", {{"BR", {1}}, {"ES", {1, 0}}},
       "range (1,0)-(1,0) mode 0 nosel [- - - -] caret (1,0)"},
      {"characters extended by rows downward", {{"BS", {0, 2}}, {"ER", {2}}},
       "range (0,2)-(3,0) mode 1 sel [2-4 0-4 0-3 -] caret (3,0)"},
      {"characters extended by rows upward", {{"BS", {2, 1}}, {"ER", {0}}},
       "range (0,0)-(2,1) mode 1 sel [0-4 0-4 0-1 -] caret (0,0)"},
      {"rows, characters, rows again", {{"BR", {0}}, {"ES", {1, 1}}, {"ER", {1}}},
       "range (0,0)-(2,0) mode 1 sel [0-4 0-4 - -] caret (2,0)"},
  });
}

// Rows and columns are ordered independently: corners (0,3) and (2,1) give columns 1 to 3 on rows
// 0 to 2, though neither corner is the range's start. The caret stays at the corner last moved.
// Equal columns leave nothing selected, however many rows lie between.
TEST_F(SelectAnalyzerTest, BoxesTakeRowsAndColumnsSeparately) {
  UseWrappedDocument();
  Check({
      {"corners in any order", {{"BX", {0, 3}}, {"EX", {2, 1}}},
       "range (0,1)-(2,3) mode 2 sel [1-3 1-3 1-3 -] caret (2,1)"},
      {"no width over many rows", {{"BX", {0, 2}}, {"EX", {3, 2}}},
       "range (0,2)-(3,2) mode 0 nosel [- - - -] caret (3,2)"},
      {"a stream extension starts a new stream", {{"BX", {0, 1}}, {"EX", {1, 3}}, {"ES", {2, 2}}},
       "range (2,2)-(2,2) mode 0 nosel [- - - -] caret (2,2)"},
      {"a box extension over a stream starts a new box", {{"BS", {0, 0}}, {"ES", {1, 1}}, {"EX", {2, 3}}},
       "range (2,3)-(2,3) mode 0 nosel [- - - -] caret (2,3)"},
      {"a row extension leaves a box alone", {{"BX", {0, 1}}, {"EX", {1, 3}}, {"ER", {3}}},
       "range (0,1)-(1,3) mode 2 sel [1-3 1-3 - -] caret (1,3)"},
  });
  // The selection is still that of the last case, so this shows that the row extension did not
  // turn the box into a row selection.
  EXPECT_EQ(selection.Unit(), TSelectUnit::Box);
}

// Offset 2 of row 0 falls between the halves of the pair. A range start there moves back to 1 and
// an end moves on to 3, while the caret stays at 2. A box is not adjusted, and its part 2-3 may
// even lie past the two units of row 1. The literal is split before 'b' because it would otherwise
// be read as one more hex digit of the escape.
TEST_F(SelectAnalyzerTest, StreamRangesNeverEndInsideASurrogatePair) {
  // Row 0: 'a', the pair at 1 and 2, 'b'; the pair again on row 1 at 0 and 1.
  test::SetDocumentText(document, u"a\xD83D\xDE00" u"b\r\n\xD83D\xDE00");
  Check({
      {"end inside a pair", {{"BS", {0, 0}}, {"ES", {0, 2}}}, "range (0,0)-(0,3) mode 1 sel [0-3 -] caret (0,2)"},
      {"start inside a pair", {{"BS", {0, 4}}, {"ES", {0, 2}}}, "range (0,1)-(0,4) mode 1 sel [1-4 -] caret (0,2)"},
      {"across rows", {{"BS", {0, 2}}, {"ES", {1, 1}}}, "range (0,1)-(1,2) mode 1 sel [1-5 0-2] caret (1,1)"},
      {"a caret inside a pair is no range", {{"BS", {0, 2}}}, "range (0,2)-(0,2) mode 0 nosel [- -] caret (0,2)"},
      {"a box keeps its columns", {{"BX", {0, 2}}, {"EX", {1, 3}}}, "range (0,2)-(1,3) mode 2 sel [2-3 2-3] caret (1,3)"},
  });
}

// A stream reports the rows its end passes: from (2,1) back to (1,0) that is rows 1 and 2.
// Extending to the same place again reports nothing. A box reports its old and new rows together,
// so rows 1 to 3 becoming rows 0 to 1 gives 0+4.
TEST_F(SelectAnalyzerTest, ReportsTheRowsThatChange) {
  UseWrappedDocument();
  struct Row {
    const char* name;
    std::vector<SelectStep> steps;
    const char* reports;
  };
  const Row rows[] = {
      {"a stream grows and shrinks", {{"BS", {0, 1}}, {"ES", {2, 1}}, {"ES", {2, 1}}, {"ES", {1, 0}}}, "0+3 1+2"},
      {"rows extend", {{"BR", {2}}, {"ER", {0}}, {"ER", {0}}}, "2+1 0+3"},
      {"rows turn to characters on the same row", {{"BR", {1}}, {"ES", {1, 2}}}, "1+1 1+1"},
      {"a new selection clears the old one", {{"BS", {0, 1}}, {"ES", {1, 1}}, {"BS", {3, 0}}}, "0+2 0+2"},
      {"a box moving down redraws the rows passed", {{"BX", {0, 1}}, {"EX", {0, 3}}, {"EX", {3, 3}}}, "0+1 0+4"},
      // Every row of the box changes with its width, also those its active end never left.
      {"a box changing width redraws all its rows", {{"BX", {0, 1}}, {"EX", {3, 3}}, {"EX", {3, 2}}}, "0+4 0+4"},
      {"a box moving up across its anchor", {{"BX", {1, 1}}, {"EX", {3, 3}}, {"EX", {0, 3}}}, "1+3 0+4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    selection.Reset();
    reports.clear();
    Perform(selection, row.steps);
    EXPECT_EQ(reports, row.reports);
  }
}

TEST_F(SelectAnalyzerTest, ClearReportsTheOldRangeAndResetReportsNothing) {
  UseWrappedDocument();
  Perform(selection, {{"BS", {0, 1}}, {"ES", {2, 1}}});
  selection.Clear();
  EXPECT_EQ(selection.Mode(), TSelectionMode::None);
  EXPECT_FALSE(selection.Selecting());
  // The extension and the first Clear account for the two reports; with nothing left selected,
  // this second call adds none.
  selection.Clear();
  EXPECT_EQ(reports, "0+3 0+3");

  reports.clear();
  Perform(selection, {{"BS", {0, 1}}, {"ES", {2, 1}}});
  selection.Reset();
  EXPECT_EQ(reports, "0+3");
  EXPECT_FALSE(selection.HasSelection());
}

// A whole row 1 has the range (1,0)-(2,0), yet only row 1 is reported, since nothing of row 2 is
// covered. An empty range at a row start leaves no row to report.
TEST_F(SelectAnalyzerTest, NotifyRangeLeavesOutAnEndRowAtItsStart) {
  UseWrappedDocument();
  const Case cases[] = {
      {"whole row", {{"BR", {1}}}, "1+1"},
      {"stream ending mid-row", {{"BS", {0, 2}}, {"ES", {2, 1}}}, "0+3"},
      {"stream ending at a row start", {{"BS", {0, 2}}, {"ES", {2, 0}}}, "0+2"},
      {"empty at a row start", {{"BS", {2, 0}}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Perform(selection, c.steps);
    // There is no reset between cases here; the begin step replaces the old selection, and the
    // reports that causes are dropped before the call under test.
    reports.clear();
    selection.NotifyRange();
    EXPECT_EQ(reports, c.expected);
  }
}

TEST_F(SelectAnalyzerTest, AssignCopiesTheSelectionButNotTheListener) {
  UseWrappedDocument();
  Perform(selection, {{"BR", {1}}, {"ES", {2, 1}}});
  TSelectAnalyzer copy;
  copy.SetDocument(&document);
  copy.Assign(selection);
  EXPECT_EQ(Describe(copy, 4), Describe(selection, 4));
  // The unit is still Row after the extension by characters, because it belongs to how the
  // selection began.
  EXPECT_EQ(copy.Unit(), TSelectUnit::Row);
  EXPECT_TRUE(copy.Selecting());

  reports.clear();
  // The copy extends from the anchor it took over, the start of row 1. The log stays empty because
  // only the original was given the listener.
  copy.ExtendStreamSelect({3, 1});
  EXPECT_EQ(reports, "");
  EXPECT_EQ(Describe(copy, 4), "range (1,0)-(3,1) mode 1 sel [- 0-4 0-3 0-1] caret (3,1)");
}

}  // namespace
}  // namespace qm
