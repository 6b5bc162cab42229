// The source page: Perl mode by extension, the line tracking of a debug session, the marks of the
// number column with a stand-in breakpoint window, breakpoints following edits and set and
// removed by a click on a number, and a page closing with its markers and breakpoints.
#include <gtest/gtest.h>

#include <string>

#include <QCoreApplication>

#include "debug/session/BreakPointList.h"
#include "editor/draw/ProgNumberDraw.h"
#include "ide/pages/EditorFrame.h"
#include "tests/ide/pages/SourcePageSupport.h"
#include "tests/ui/MouseEvents.h"

namespace qm {
namespace {

// The base class installs Site and its own list of Perl extensions in its constructor and takes
// both back in its destructor. gtest builds a new fixture object for each test, so no breakpoint
// or session flag carries over through Site. A page held in a local of the test body is destroyed
// before the fixture, so a closing page still finds Site installed.
class SourcePageTest : public testing::Test, public test::TSourcePageTestBase {};

TEST_F(SourcePageTest, PerlModeFollowsTheExtensionOfTheName) {
  struct Case {
    const char* name;
    bool perl;
  };
  // The extension is compared without case (Module.PM) and needs no folder before the name
  // (script1.pl). The last case is a file whose whole name is "pl": without a dot it has no
  // extension, so it is not Perl.
  for (const Case& c : {Case{"/tmp/a.pl", true}, Case{"/tmp/Module.PM", true}, Case{"script1.pl", true},
                        Case{"/tmp/run.cgi", true}, Case{"/tmp/README", false}, Case{"/tmp/notes.txt", false},
                        Case{"/tmp/pl", false}}) {
    SCOPED_TRACE(c.name);
    const auto page = NewPage(c.name);
    EXPECT_EQ(page->PerlMode(), c.perl);
    TMOXParserPackage* package = page->MOXWindowEx1().Config().Kernel().ParserPackage();
    EXPECT_EQ(package, c.perl ? &page->ParserPackage() : nullptr) << "highlighting only in Perl mode";
  }
  // A page renamed by its save leaves or takes Perl mode.
  const auto page = NewPage("script1.pl");
  // The mode comes from the title at the time of DetectMode, so the call is repeated after the new
  // title is set.
  page->MOXDocManager1().SetNewDocTitle("notes.txt");
  page->DetectMode();
  EXPECT_FALSE(page->PerlMode());
  EXPECT_EQ(page->MOXWindowEx1().Config().Kernel().ParserPackage(), nullptr);
}

TEST_F(SourcePageTest, MapLineFindsTheLoadedLinesWhereEditsMovedThem) {
  const auto page = NewPage("/tmp/map.pl", u"a\nb\nc\n");
  EXPECT_EQ(page->MapLine(2), 1) << "without tracking: the row the line starts";
  EXPECT_EQ(page->MapLine(9), -1);
  page->BeginLineTracking();
  EXPECT_FALSE(page->LineTracking()) << "no session, no tracking";

  Site.Active = true;
  // The earlier call had no effect, so tracking has to be started again once the session is
  // active. The lines as they stand now become the loaded lines that MapLine looks up.
  page->BeginLineTracking();
  ASSERT_TRUE(page->LineTracking());
  // Two lines typed after "a": "b" and "c" move down.
  Type(*page, {0, 1}, u"\nx\ny");
  EXPECT_EQ(page->MapLine(1), 0);
  EXPECT_EQ(page->MapLine(2), 3);
  EXPECT_EQ(page->MapLine(3), 4);
  EXPECT_EQ(page->MapLine(5), -1) << "a line the script did not have";
  // Deleting the loaded line "b" with the line end before it: its statement has no row any more.
  ASSERT_TRUE(page->MOXWindowEx1().GetView(3)->ReplaceText({2, 1}, {3, 1}, 0, u""));
  EXPECT_EQ(page->MapLine(1), 0);
  EXPECT_EQ(page->MapLine(2), -1);
  EXPECT_EQ(page->MapLine(3), 3);

  page->EndLineTracking();
  EXPECT_FALSE(page->LineTracking());
  EXPECT_EQ(page->MapLine(2), 1);
}

TEST_F(SourcePageTest, TheExecutionLineFollowsItsStatementThroughEditsAbove) {
  Site.Active = true;
  const auto page = NewPage("/tmp/run.pl", u"print 1;\nprint 2;\nprint 3;\n");
  page->BeginLineTracking();
  TEditorFrame::ShowDebugLine(page.get(), 3);
  EXPECT_EQ(CurrentLine().Page, page.get());
  EXPECT_EQ(CurrentLine().Row, 2);
  Type(*page, {0, 0}, u"# one\n# two\n");
  EXPECT_EQ(CurrentLine().Row, 4) << "the mark stays on the statement the debugger reported";
  EXPECT_EQ(page->RowMarks(4).Mark, kMarkExecutionLine);
  EXPECT_TRUE(page->RowMarks(4).Current);
  TEditorFrame::ShowDebugLine(page.get(), 7);
  EXPECT_EQ(CurrentLine().Page, nullptr) << "a line outside the script clears the mark";
}

TEST_F(SourcePageTest, TheNumberColumnMarksEachRow) {
  Site.Active = false;
  const auto page = NewPage("/tmp/marks.pl", u"l1\nl2\nl3\nl4\nl5\nl6\n");
  page->ToggleBreakPoint(1);
  page->ToggleBreakPoint(2);
  ASSERT_EQ(Site.List.Count(), 2);
  page->BreakPointAtRow(2)->SetEnabled(false);
  // Unlike ShowDebugLine, ShowJumpLine takes a row counted from 0: the mark is expected on row 3
  // itself.
  TEditorFrame::ShowJumpLine(page.get(), 3);

  struct Row {
    int32_t row;
    int32_t mark;
    bool breakPoint, executable, current;
  };
  // Only the rows listed are checked, so each stage names just those whose marks it is about. The
  // trace and the row number tell which stage and row failed.
  auto expectRows = [&](const char* what, std::initializer_list<Row> rows) {
    SCOPED_TRACE(what);
    for (const Row& r : rows) {
      const TSourceRowMarks marks = page->RowMarks(r.row);
      EXPECT_EQ(marks.Mark, r.mark) << "row " << r.row;
      EXPECT_EQ(marks.BreakPoint, r.breakPoint) << "row " << r.row;
      EXPECT_EQ(marks.Executable, r.executable) << "row " << r.row;
      EXPECT_EQ(marks.Current, r.current) << "row " << r.row;
    }
  };
  expectRows("no session", {{0, 0, false, false, false},
                            {1, kMarkBreakPoint, true, false, false},
                            {2, kMarkDisabledBreakPoint, true, false, false},
                            {3, kMarkJumpLine, false, false, false}});

  // A session that has not loaded this file cannot reach its breakpoints.
  Site.Active = true;
  page->BeginLineTracking();
  // Tracking alone does not make the file loaded. The enabled breakpoint turns unreachable, while
  // the disabled one keeps its mark: being disabled takes precedence over being unreachable.
  expectRows("session, file not loaded", {{0, 0, false, false, false},
                                          {1, kMarkUnreachableBreakPoint, true, false, false},
                                          {2, kMarkDisabledBreakPoint, true, false, false}});

  page->SetScriptLoaded(true);
  TEditorFrame::ShowDebugLine(page.get(), 5);
  expectRows("session, file loaded", {{0, 0, false, true, false},
                                      {1, kMarkBreakPoint, true, false, false},
                                      {2, kMarkDisabledBreakPoint, true, false, false},
                                      {4, kMarkExecutionLine, false, true, true}});

  // A line typed during the session is unknown to the running script.
  Type(*page, {0, 2}, u"\nnew");
  // The new line is row 1 and has pushed the old breakpoints to rows 2 and 3, so this toggle adds
  // a third breakpoint and removes none. The script has no such line, hence the unreachable mark,
  // while the moved breakpoint on row 2 stays reachable.
  page->ToggleBreakPoint(1);
  expectRows("a breakpoint on a new line", {{1, kMarkUnreachableBreakPoint, true, false, false},
                                            {2, kMarkBreakPoint, true, false, false}});
  // 0 stands for no loaded line: the first two breakpoints were set before tracking began, and the
  // third is on a line the running script never had.
  EXPECT_EQ(Site.LoadedLines, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(SourcePageTest, AClickOnANumberSetsAndRemovesTheBreakPointWhichFollowsEdits) {
  const auto page = NewPage("/tmp/click.pl", u"a\nb\nc\n");
  page->ToggleBreakPoint(2);
  ASSERT_EQ(Site.List.Count(), 1);
  // The reference points into Site.List. It is read only up to the toggle that removes this
  // breakpoint.
  TBreakPoint& point = Site.List.Items(0);
  EXPECT_EQ(point.GetFileName(), "/tmp/click.pl");
  EXPECT_EQ(point.GetLine(), 3);
  Type(*page, {0, 0}, u"x\ny\n");
  EXPECT_EQ(point.GetLine(), 5) << "the breakpoint moves with its marker";
  EXPECT_EQ(page->BreakPointAtRow(4), &point);
  page->ToggleBreakPoint(4);
  EXPECT_EQ(Site.List.Count(), 0) << "a second click removes it";
  page->ToggleBreakPoint(4);
  EXPECT_EQ(Site.List.Count(), 1) << "a third sets it again";
  page->ToggleBreakPoint(99);
  EXPECT_EQ(Site.List.Count(), 1) << "a row outside the document does nothing";
  // Lines count from 1, so 0 lies before the first line just as 99 lies after the last. Both give
  // no breakpoint and leave the list alone.
  EXPECT_EQ(page->AddBreakPointAtLine(0), nullptr);
  EXPECT_EQ(page->AddBreakPointAtLine(99), nullptr);
}

TEST_F(SourcePageTest, AMouseClickOnALinesNumberOrOnItsMarkTogglesItsBreakPoint) {
  const auto page = NewPage("/tmp/numbers.pl", u"a\nb\nc\n");
  // Shown, so that its pane is laid out over the rows clicked.
  page->show();
  // Runs the events that showing the page has queued, so that the row height and the rectangles
  // below are read after the layout.
  QCoreApplication::processEvents();
  TMOXPane& pane = *page->MOXWindowEx1().GetMOXPane(3);
  TMOXControler& controler = pane.Controler();
  const int32_t rowHeight = controler.Kernel().RowHeight();
  ASSERT_GT(rowHeight, 0);
  // Aims at the middle of a row, away from its borders: with a row height of 16, row 2 is hit 40
  // pixels below the top of the text. This holds only while the view is not scrolled. The release
  // passes NoButton because no button is held down any more.
  const auto click = [&](int32_t x, int32_t row) {
    const QPoint at(x, controler.TextRect().Top + row * rowHeight + rowHeight / 2);
    test::SendLeftMouse(&pane, QEvent::MouseButtonPress, at, Qt::LeftButton);
    test::SendLeftMouse(&pane, QEvent::MouseButtonRelease, at, Qt::NoButton);
  };
  const auto* numbers = dynamic_cast<const TProgNumberDraw*>(controler.Kernel().NumberDraw());
  ASSERT_NE(numbers, nullptr);
  // The number column starts with an area for the marks, and the digits follow it. One point lies
  // just inside the mark area and the other just behind it, so both parts are clicked.
  const int32_t markX = controler.NumberRect().Left + 1;
  const int32_t numberX = controler.NumberRect().Left + numbers->MarkAreaWidth() + 2;
  ASSERT_LT(numberX, controler.NumberRect().Right);
  // The column must reach below the first three rows, or the clicks on rows 1 and 2 could miss it
  // and the test would fail for the wrong reason.
  ASSERT_GT(controler.NumberRect().Bottom, controler.TextRect().Top + 3 * rowHeight);

  click(numberX, 1);
  ASSERT_EQ(Site.List.Count(), 1) << "a click on the number sets a breakpoint";
  EXPECT_EQ(Site.List.Items(0).GetLine(), 2);
  EXPECT_EQ(controler.Selection().Mode(), TSelectionMode::None) << "and selects nothing";
  click(numberX, 1);
  EXPECT_EQ(Site.List.Count(), 0) << "a second click removes it";
  click(markX, 2);
  ASSERT_EQ(Site.List.Count(), 1) << "a click on the mark beside the number sets one too";
  EXPECT_EQ(Site.List.Items(0).GetLine(), 3);
}

TEST_F(SourcePageTest, APageOpeningLinksTheBreakPointsOfItsFile) {
  TBreakPoint* kept = Site.List.AddBreakPoint("/tmp/linked.pl", 2);
  Site.List.AddBreakPoint("/tmp/other.pl", 1);
  const auto page = std::make_unique<TEditorFrame>();
  Type(*page, {0, 0}, u"a\nb\nc\n");
  page->Attached("/tmp/linked.pl");
  EXPECT_EQ(page->BreakPointAtRow(1), kept);
  EXPECT_EQ(page->BreakPointAtRow(0), nullptr);
}

TEST_F(SourcePageTest, ClosingAPageWhileItTracksKeepsItsBreakPointsAndLeavesNoMarkBehind) {
  Site.Active = true;
  // Both settings must be in place before Attached, which starts the tracking and finds out from
  // the site that this script is loaded.
  Site.Loaded = {"/tmp/closing.pl"};
  auto page = std::make_unique<TEditorFrame>();
  Type(*page, {0, 0}, u"a\nb\nc\n");
  page->Attached("/tmp/closing.pl");
  ASSERT_TRUE(page->LineTracking());
  ASSERT_TRUE(page->ScriptLoaded());
  page->ToggleBreakPoint(0);
  page->ToggleBreakPoint(2);
  TEditorFrame::ShowDebugLine(page.get(), 2);
  TEditorFrame::ShowJumpLine(page.get(), 1);
  // Destroying the page has to release the marker of each breakpoint, here two, but leave the
  // breakpoints in the list. The execution and jump lines are global and hold a page pointer,
  // which would dangle if the page did not clear it.
  page.reset();
  EXPECT_EQ(Site.List.Count(), 2) << "closing a page removes no breakpoint";
  EXPECT_EQ(Site.Released.size(), 2u);
  EXPECT_EQ(CurrentLine().Page, nullptr);
  EXPECT_EQ(JumpLine().Page, nullptr);
}

TEST_F(SourcePageTest, TheJumpLineGoesWhenTheCaretMoves) {
  const auto page = NewPage("/tmp/jump.pl", u"a\nb\nc\n");
  TEditorFrame::ShowJumpLine(page.get(), 2);
  EXPECT_EQ(JumpLine().Page, page.get());
  // Showing the jump line also puts the caret on its row, so that first move must not clear the
  // mark. The next move does.
  EXPECT_EQ(page->MOXWindowEx1().GetView(3)->Controler().Caret().Index, 2);
  page->MOXWindowEx1().GetView(3)->Controler().MoveCaretTo({0, 0}, false);
  EXPECT_EQ(JumpLine().Page, nullptr);
}

TEST_F(SourcePageTest, TheSelectedLineTextAndTheCaretPosition) {
  const auto page = NewPage("/tmp/sel.pl", u"my $name = 1;\nx\n");
  TMOXView& view = *page->MOXWindowEx1().GetView(3);
  TMOXSelectionInfo info;
  info.Mode = TSelectionMode::Stream;
  // Positions are row and column, with the end excluded: columns 3 to 8 of "my $name = 1;" are
  // "$name".
  info.SelStart = {0, 3};
  info.SelEnd = {0, 8};
  info.Caret = {0, 8};
  view.SetSelection(info);
  EXPECT_EQ(page->GetSelectedLineText(), u"$name");
  info.SelEnd = {1, 1};
  info.Caret = {1, 1};
  view.SetSelection(info);
  EXPECT_EQ(page->GetSelectedLineText(), u"") << "a selection over two rows";
  std::string name;
  int32_t line = 0;
  page->GetCaretPosition(name, line);
  EXPECT_EQ(name, "/tmp/sel.pl");
  EXPECT_EQ(line, 2);
}

}  // namespace
}  // namespace qm
