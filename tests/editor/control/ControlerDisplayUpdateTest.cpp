/*
 * Checks how much of a pane is painted again after a scroll, an edit or a selection change. After
 * an update the pane raises OnDisplayUpdated, and the handler copies its row map: entry i names
 * the old screen row whose picture can be kept for row i, and -1 means that row i has to be
 * painted. OnScrolled is counted beside it. The tests call Forget() after their setup so that the
 * maps and the count cover just the action under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

// Two panes of ten rows of 16 pixels over one document; what each update left to repaint.
class ControlerDisplayUpdate : public ::testing::Test {
protected:
  ControlerDisplayUpdate() {
    kernel->SetReturnStyle(TReturnStyle::rsLF);
    // Both panes report to the same handlers, so maps holds their updates mixed in order of
    // arrival, and back() is the latest from either one.
    for (int i = 0; i < 2; ++i) {
      fixture.Pane(i).OnDisplayUpdated = TNotifyEvent::Of<&ControlerDisplayUpdate::Updated>(this);
      fixture.Pane(i).OnScrolled = TNotifyEvent::Of<&ControlerDisplayUpdate::Scrolled>(this);
    }
  }

  void Updated(TObject* sender) {
    const TUpdateDrawAnalyzer& update = static_cast<TMOXControler*>(sender)->UpdateDraw();
    // Copies just the RowCount() entries in use. It has to be a copy, because the pane's analyzer
    // goes on to describe the next update.
    maps.emplace_back(update.Map().begin(), update.Map().begin() + update.RowCount());
  }
  void Scrolled(TObject*) { ++scrolls; }
  void Forget() {
    maps.clear();
    scrolls = 0;
  }
  TMOXControler& pane(int i = 0) { return fixture.Pane(i); }

  ControlerFixture fixture{2};
  std::unique_ptr<TMOXKernel>& kernel = fixture.kernel;
  std::vector<std::vector<int32_t>> maps;
  int scrolls = 0;
};

using Map = std::vector<int32_t>;

TEST_F(ControlerDisplayUpdate, AScrollMovesTheKeptRowsAndRepaintsOnlyTheExposedOnes) {
  fixture.Setup("|" + NumberedLines(40));
  Forget();
  pane().SetTopRow(3);
  ASSERT_EQ(maps.size(), 1u);
  // Screen row 0 now shows what stood in row 3, and so on up to old row 9. The three rows at the
  // bottom have no old picture.
  EXPECT_EQ(maps[0], (Map{3, 4, 5, 6, 7, 8, 9, -1, -1, -1}));
  EXPECT_EQ(scrolls, 1);
  Forget();
  pane().SetTopRow(1);
  ASSERT_EQ(maps.size(), 1u);
  // Going back from row 3 to row 1 exposes two rows at the top, and old row 0 lands in row 2.
  EXPECT_EQ(maps[0], (Map{-1, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ControlerDisplayUpdate, AScrollToWhereThePaneStandsDoesNothing) {
  fixture.Setup("|" + NumberedLines(40));
  pane().SetTopRow(5);
  Forget();
  pane().SetTopRow(5);
  EXPECT_TRUE(maps.empty());
  EXPECT_EQ(scrolls, 0);
}

TEST_F(ControlerDisplayUpdate, AScrollPastTheEndStopsAtTheLastRow) {
  fixture.Setup("|" + NumberedLines(40));
  pane().SetTopRow(1000000);
  EXPECT_EQ(pane().TopRow(), 39);
  // The jump from row 0 to row 39 leaves nothing on the screen to keep. Parentheses matter here:
  // Map(10, -1) is ten entries of -1, while braces would give the two entries 10 and -1.
  EXPECT_EQ(maps.back(), Map(10, -1));
}

TEST_F(ControlerDisplayUpdate, TypingInARowRepaintsThatRowOnly) {
  fixture.Setup(NumberedLines(3) + "|");
  Forget();
  ASSERT_TRUE(pane().InsertChars(u"x", 1));
  ASSERT_FALSE(maps.empty());
  // The caret stood at the end of the third line, so screen row 2 is the one to paint.
  EXPECT_EQ(maps.back(), (Map{0, 1, -1, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ControlerDisplayUpdate, ANewLineRepaintsEveryRowFromItsRowOn) {
  fixture.Setup("0\n|1\n2");
  Forget();
  ASSERT_TRUE(pane().InsertReturn());
  // The split changes row 1 and pushes the rest down, so rows 1 to 9 are painted, including the
  // empty ones below the text.
  EXPECT_EQ(maps.back(), (Map{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(scrolls, 1) << "the row count changed: the scroll bars follow";
}

TEST_F(ControlerDisplayUpdate, UndoAndRedoRepaintOnlyTheRowsTheyChangeInEveryPane) {
  fixture.Setup(NumberedLines(3) + "|");
  ASSERT_TRUE(pane().InsertChars(u"x", 1));
  const Map typed{0, 1, -1, 3, 4, 5, 6, 7, 8, 9};
  for (const bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undo" : "redo");
    Forget();
    ASSERT_TRUE(undo ? pane().Undo() : pane().Redo());
    ASSERT_FALSE(maps.empty());
    // Every pane hears of the changed row as for any edit, and no pane paints its other rows again.
    for (const Map& map : maps) EXPECT_EQ(map, typed);
  }
}

TEST_F(ControlerDisplayUpdate, AnEditAboveAnotherPaneKeepsThatPaneOnTheSameText) {
  fixture.Setup("|" + NumberedLines(40));
  pane(1).SetTopRow(20);
  Forget();
  ASSERT_TRUE(pane(0).InsertReturn());
  // The new row went in above pane 1, so its top row has to go from 20 to 21 to show the same
  // lines.
  EXPECT_EQ(pane(1).TopRow(), 21);
  EXPECT_EQ(maps.back(), Map(10, -1));
}

TEST_F(ControlerDisplayUpdate, ExtendingASelectionRepaintsTheRowsItSpans) {
  fixture.Setup("|" + NumberedLines(40));
  Forget();
  // Moves down two rows while selecting. Rows 0 to 2 are painted, including row 2, where the
  // selection ends at the very start.
  pane().MoveCaret(0, 2, true, false);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0], (Map{-1, -1, -1, 3, 4, 5, 6, 7, 8, 9}));
  Forget();
  // A plain move ends the selection, so the same three rows are painted to take the highlight
  // away.
  pane().MoveCaret(1, 0, false, false);
  ASSERT_EQ(maps.size(), 1u) << "clearing the selection repaints where it was";
  EXPECT_EQ(maps[0], (Map{-1, -1, -1, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ControlerDisplayUpdate, APlainCaretMoveRepaintsNothing) {
  fixture.Setup("|" + NumberedLines(40));
  Forget();
  pane().MoveCaret(0, 2, false, false);
  EXPECT_TRUE(maps.empty());
}

TEST_F(ControlerDisplayUpdate, PointsMapToRowsARowHeightApartWithMargins) {
  kernel->SetTopMargin(2);
  kernel->SetBottomMargin(2);
  fixture.Setup("|" + NumberedLines(40));
  pane().UpdateLayout(800, 160);
  // Rows are 2 + 16 + 2 = 20 pixels high, and 160 / 20 = 8 fit.
  EXPECT_EQ(pane().RowsPerPage(), 8);
  EXPECT_EQ(pane().TrackedRows(), 8);
  TLinePosition pos;
  // y = 101 is one pixel inside row 5, which spans 100 to 120. A mapping that left out the margins
  // would give 101 / 16 = row 6.
  ASSERT_TRUE(pane().PointToPos(0, 5 * 20 + 1, false, pos));
  EXPECT_EQ(pos.Index, 5);
  TPaneRect rect;
  ASSERT_TRUE(pane().PosToRect({5, 0}, {5, 1}, rect));
  EXPECT_EQ(rect.Top, 100);
  EXPECT_EQ(rect.Bottom, 120);
}

TEST_F(ControlerDisplayUpdate, MarginsSetLaterLayEveryPaneOutAgainInItsSizeAndRepaintIt) {
  fixture.Setup("|" + NumberedLines(40));
  Forget();
  // No layout call follows, so the panes have to lay themselves out again from the size they
  // already have.
  kernel->SetTopMargin(2);
  kernel->SetBottomMargin(2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pane(i).RowsPerPage(), 8) << "160 pixels hold eight rows of 20";
    EXPECT_EQ(pane(i).TrackedRows(), 8);
  }
  // The first margin makes rows 18 high and cuts the page from 10 to 8 rows. The second makes them
  // 20, and 160 pixels still hold 8, so it raises no second event.
  EXPECT_EQ(scrolls, 2) << "each pane's scroll bars hear of the new page once";
  ASSERT_FALSE(maps.empty());
  EXPECT_EQ(maps.back(), Map(8, -1));
  Forget();
  kernel->SetBottomMargin(2);
  EXPECT_EQ(scrolls, 0) << "an unchanged margin changes no page";
}

}  // namespace
}  // namespace qm::test
