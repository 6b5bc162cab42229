// Tests of a pane's mouse input: click series, drags by characters, words, lines and boxes,
// the drag-and-drop start, number-column clicks, drag scrolling on a manual clock, links and
// the disabled view.
#include "editor/control/ControlerMouse.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/control/AutoScroller.h"
#include "editor/control/ClickAnalyzer.h"
#include "editor/control/MouseSystem.h"
#include "editor/control/TimerWindow.h"
#include "tests/editor/control/ControlerTestSupport.h"

namespace qm {
namespace {

// Pixel width of a column and height of a row, from which X() and Y() compute pointer positions.
constexpr int32_t kCell = 8, kRow = 16;
// The fixture's pane: 800 x 160 pixels, ten rows.
constexpr int32_t kTextBottom = 160;

// A clock that moves only when a test changes now, with fixed double-click limits, so that click
// series and scroll distances do not depend on the machine or its speed.
class ManualMouseSystem : public TMouseSystem {
public:
  uint32_t TickCount() const override { return now; }
  uint32_t DoubleClickTime() const override { return 500; }
  int32_t DoubleClickWidth() const override { return 4; }
  int32_t DoubleClickHeight() const override { return 4; }
  uint32_t now = 10000;
};

// Keeps the armed timers by id.
class TimerWindowDouble : public TTimerWindow {
public:
  void SetTimer(uint32_t id, uint32_t intervalMs) override { armed[id] = intervalMs; }
  void KillTimer(uint32_t id) override { armed.erase(id); }
  std::map<uint32_t, uint32_t> armed;
};

// A number column 40 pixels wide; its first 10 pixels hold the marks, the rest the numbers.
class NumberDrawerDouble : public TKernelNumberDrawer {
public:
  void SetInfoSource(TKernelInfoHook) override {}
  int32_t DigitCount(int32_t) override { return 4; }
  int32_t ColumnWidth(int32_t) override { return 40; }
  bool ClickOnNumbers(int32_t x) const override { return x >= 10; }
};

// Does not scroll by itself. It records which directions were asked for and keeps the handler, so
// that a test can call onScroll with distances of its own choice.
class AutoScrollerDouble : public TAutoScroller {
public:
  void Start(int32_t, int32_t, bool v, bool h, TAutoScrollEvent event) override {
    started = true, vert = v, horz = h, onScroll = event;
  }
  void Stop() override { started = false; }
  bool IsActive() const override { return started; }
  bool IsHold() const override { return false; }
  bool started = false, vert = false, horz = false;
  TAutoScrollEvent onScroll;
};

enum class Act { Down, Move, Up, Wait };

// One event of a gesture in cells instead of pixels. Play turns it into a call on the mouse input;
// Wait only moves the clock, and the keys of an Up are not passed on.
struct Step {
  Act act;
  int32_t row = 0;
  int32_t column = 0;  // the pointer stands 2 pixels into this cell
  uint32_t keys = 0;
  bool alt = false;
};

Step Down(int32_t row, int32_t column, uint32_t keys = 0, bool alt = false) { return {Act::Down, row, column, keys, alt}; }
// A move in a gesture carries the left button flag because it stands for a drag. Tests of plain
// hovering call MouseMove directly with 0.
Step Move(int32_t row, int32_t column, bool alt = false) { return {Act::Move, row, column, kMouseLeftButton, alt}; }
Step Up(int32_t row, int32_t column) { return {Act::Up, row, column}; }
// Long enough to end any click series.
Step Wait() { return {Act::Wait}; }
// Down and up: one click.
std::vector<Step> Click(int32_t row, int32_t column, uint32_t keys = 0) { return {Down(row, column, keys), Up(row, column)}; }

// Joins a pane, a manual clock and timers that fire only by hand to the mouse input under test.
// The kernel's hooks lead back to this class, which writes the calls to log in the order they
// come. The mouse input is built from the members above it, so it has to stay declared after them.
class ControlerMouseTest : public testing::Test {
protected:
  ControlerMouseTest() : clicks(system), mouse(f.Pane(), clicks, system, window) {
    // With this limit a series goes as far as the triple click, and a fourth quick press counts as
    // a single click again.
    clicks.SetMaxCount(2);
    mouse.OnStartDrag = TNotifyEvent::Of<&ControlerMouseTest::StartDrag>(this);
    TMOXKernel& kernel = *f.kernel;
    kernel.ClickViewHook = TKernelClickView::Of<&ControlerMouseTest::ClickView>(this);
    kernel.NumberClickHook = TKernelNumberClick::Of<&ControlerMouseTest::NumberClick>(this);
    kernel.HotspotQueryHook = TKernelHotspotQuery::Of<&ControlerMouseTest::QueryHotspot>(this);
    kernel.ClickHotspotHook = TKernelClickHotspot::Of<&ControlerMouseTest::ClickHotspot>(this);
  }
  // Members are destroyed in reverse order, so numbers goes before the kernel inside f. Taking the
  // drawer out first keeps the kernel from holding a pointer to a destroyed object.
  ~ControlerMouseTest() override { f.kernel->SetNumberDraw(nullptr); }

  // Counts from the left edge of the text as it is now, so it stays right once the number column
  // is shown. Negative columns then reach into that column: with 40 pixels, column -3 is at 40 -
  // 24 + 2 = 18.
  int32_t X(int32_t column) { return f.Pane().TextRect().Left + column * kCell + 2; }
  // The middle of a row, counted from the top of the view and not from the start of the text.
  static int32_t Y(int32_t row) { return row * kRow + 8; }

  void Play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      // Time passes before the event is sent. Two presses of quick clicks are 100 ms apart, well
      // within the 500 ms double-click time, while a wait of 2000 ms is beyond it.
      system.now += step.act == Act::Wait ? 2000 : 50;
      if (step.act == Act::Down) mouse.LeftButtonDown(step.keys, step.alt, X(step.column), Y(step.row));
      if (step.act == Act::Move) mouse.MouseMove(step.keys, step.alt, X(step.column), Y(step.row));
      if (step.act == Act::Up) mouse.LeftButtonUp(X(step.column), Y(step.row));
    }
  }
  // Ticks the drag timer every 10 ms for a second.
  void TickOneSecond() {
    for (int i = 0; i < 100; ++i) {
      system.now += 10;
      // Checked before each tick, as a real timer would no longer call once it was killed.
      ASSERT_TRUE(window.armed.count(TControlerMouse::kDragTimerId));
      mouse.HandleTimer(TControlerMouse::kDragTimerId);
    }
  }
  void ShowNumbers() {
    f.kernel->SetNumberDraw(&numbers);
    f.kernel->SetShowNumber(true);
    // The size is the same as before; the call lays the pane out again so that the text starts to
    // the right of the numbers.
    f.Pane().UpdateLayout(800, 160);
  }

  void StartDrag(TObject* sender) {
    EXPECT_EQ(sender, &f.Pane());
    EXPECT_FALSE(mouse.DragStartPending()) << "cleared before the nested drag loop";
    ++dragStarts;
  }
  void ClickView(TObject*, int32_t x, int32_t y) { log.push_back("view " + std::to_string(x) + "," + std::to_string(y)); }
  void NumberClick(TObject* sender, int32_t row) {
    EXPECT_EQ(sender, &f.Pane());
    log.push_back("number " + std::to_string(row));
  }
  // While link is set, columns 0 to 2 count as a link, whatever the row. The range from 0 to 3 is
  // the one ClickHotspot should get back.
  void QueryHotspot(TObject*, int32_t x, int32_t, bool& hotspot, TLinePosition& start, TLinePosition& end) {
    log.push_back("query");
    hotspot = link && x < X(3);
    start = {0, 0};
    end = {0, 3};
  }
  void ClickHotspot(TObject*, TLinePosition start, TLinePosition end) {
    log.push_back("link " + std::to_string(start.Offset) + "-" + std::to_string(end.Offset));
  }

  test::ControlerFixture f;
  ManualMouseSystem system;
  TClickAnalyzer clicks;
  TimerWindowDouble window;
  NumberDrawerDouble numbers;
  AutoScrollerDouble scroller;
  TControlerMouse mouse;
  int dragStarts = 0;
  bool link = false;
  std::vector<std::string> log;
};

struct GestureCase {
  const char* name;
  const char* text;
  std::vector<Step> steps;
  const char* expected;
};

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(ControlerMouseTest, ClicksAndDragsSelectByCharactersWordsLinesAndBoxes) {
  // Ends with the second press still held, so that a case can add either the release or a word
  // drag. Column 10 lies inside three, which takes up columns 8 to 13.
  const std::vector<Step> doubleOnThree = Join({Click(0, 10), {Down(0, 10)}});
  const GestureCase cases[] = {
      {"a click places the caret and clears the selection", "[ab]c\ndef", Click(1, 2), "abc\nde|f"},
      {"a click beyond the line end stays at the end", "abc\ndef", Click(0, 9), "abc|\ndef"},
      {"a drag selects from the press", "abcdef", {Down(0, 1), Move(0, 3), Move(0, 4), Up(0, 4)}, "a[bcd]|ef"},
      {"a drag back before the press", "abcdef", {Down(0, 4), Move(0, 1), Up(0, 1)}, "a[|bcd]ef"},
      {"shift click begins at the caret", "a|bcdef", Click(0, 4, kMouseShift), "a[bcd]|ef"},
      {"shift click extends from the anchor", "a[bc]|def", Click(0, 5, kMouseShift), "a[bcde]|f"},
      {"double click selects the word", "one two three four", Join({doubleOnThree, {Up(0, 10)}}),
       "one two [three]| four"},
      {"word drag forward snaps to word ends", "one two three four", Join({doubleOnThree, {Move(0, 15), Up(0, 15)}}),
       "one two [three four]|"},
      {"word drag back keeps the word and snaps to word starts", "one two three four",
       Join({doubleOnThree, {Move(0, 1), Up(0, 1)}}), "[|one two three] four"},
      {"double click beyond the line end selects nothing", "ab|c\ndef", Join({Click(0, 20), Click(0, 20)}), "abc|\ndef"},
      {"triple click selects the line", "abc\ndef\nghi", Join({Click(1, 1), Click(1, 1), Click(1, 1)}),
       "abc\n[def\n]|ghi"},
      {"a line drag extends by lines", "abc\ndef\nghi",
       Join({Click(0, 1), Click(0, 1), {Down(0, 1), Move(1, 0), Up(1, 0)}}), "[abc\ndef\n]|ghi"},
      {"a fourth quick click is a single click", "abc\ndef\nghi",
       Join({Click(1, 1), Click(1, 1), Click(1, 1), Click(1, 1)}), "abc\nd|ef\nghi"},
      {"a new series after a pause", "abc def", Join({Click(0, 1), {Wait()}, Click(0, 1)}), "a|bc def"},
      {"alt on a double click drags a box from the pressed cell", "abcd\nefgh\nijkl",
       {Down(1, 2), Up(1, 2), Down(1, 2, 0, true), Move(2, 3, true), Up(2, 3)}, "abcd\nefgh\nijk|l box(1,2-2,3)"},
      {"a press inside a box starts a new selection, not a drag", "abcd\nefgh\nijkl",
       {Down(0, 1, 0, true), Move(1, 3, true), Up(1, 3), Wait(), Down(0, 2), Move(1, 2), Up(1, 2)},
       "ab[cd\nef]|gh\nijkl"},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.Setup(c.text);
    Play(c.steps);
    // All cases share one click analyzer. Without the pause, the first press of the next case
    // could count as a further click of this one.
    Play({Wait()});
    EXPECT_EQ(f.Show(), c.expected);
    EXPECT_FALSE(mouse.Dragging());
    EXPECT_TRUE(window.armed.empty()) << "the drag timer stops with the button";
    EXPECT_EQ(dragStarts, 0);
  }
}

TEST_F(ControlerMouseTest, AWordDragKeepsToTheTextThatIsLeft) {
  // With a free cursor a column past the row's end is a valid caret position, so the old end of
  // the word, column 18, would not be cut back by that rule.
  f.kernel->SetFreeCursor(true);
  f.Setup("one two three four");
  Play(Join({Click(0, 15), {Down(0, 15)}}));
  ASSERT_TRUE(mouse.WordSelect());
  // Removes the word the drag began on while the button is down. Only 8 characters remain, and the
  // selection has to end at column 8.
  ASSERT_TRUE(f.Pane().DeleteRange({0, 8}, {0, 18}));
  Play({Move(0, 1), Up(0, 1), Wait()});
  EXPECT_EQ(f.Show(), "[|one two ]");
}

TEST_F(ControlerMouseTest, AltDragMakesABoxAndShiftExtendsIt) {
  f.Setup("abcd\nefgh\nijkl");
  Play({Down(0, 1, 0, true), Move(2, 3, true)});
  EXPECT_EQ(mouse.SelectMode(), TMouseSelectMode::Box);
  Play({Up(2, 3), Wait()});
  EXPECT_EQ(f.Show(), "abcd\nefgh\nijk|l box(0,1-2,3)");
  // The click comes without Alt, yet the selection stays a box: its kind and its first corner, row
  // 0 column 1, are taken over from the existing one.
  Play(Click(1, 4, kMouseShift));
  EXPECT_EQ(f.Show(), "abcd\nefgh|\nijkl box(0,1-1,4)");
}

TEST_F(ControlerMouseTest, PressInsideTheSelectionWaitsForFourPixelsBeforeDragging) {
  f.Setup("ab[cdef]|gh");
  Play({Down(0, 3)});
  EXPECT_TRUE(mouse.DragStartPending());
  EXPECT_EQ(f.Show(), "ab[cdef]|gh") << "the selection stays while the press is pending";
  // Three pixels on both axes are not enough, so the distances are not added up. Four pixels on
  // one axis, as in the next move, start the drag.
  mouse.MouseMove(kMouseLeftButton, false, X(3) + 3, Y(0) - 3);
  EXPECT_TRUE(mouse.DragStartPending());
  EXPECT_EQ(dragStarts, 0);
  mouse.MouseMove(kMouseLeftButton, false, X(3), Y(0) + 4);
  EXPECT_EQ(dragStarts, 1);
  EXPECT_FALSE(mouse.DragStartPending());
  mouse.MouseMove(kMouseLeftButton, false, X(3) + 9, Y(0));
  EXPECT_EQ(dragStarts, 1) << "one drag per press";

  // The drag handler of the fixture moves no text, so the selection is still there and this press
  // falls inside it again.
  Play({Wait(), Down(0, 4), Up(0, 4)});
  EXPECT_EQ(f.Show(), "abcd|efgh") << "a release without a drag places the caret at the press";

  f.kernel->Options.UseDragDrop = false;
  f.Setup("ab[cdef]|gh");
  Play({Wait(), Down(0, 4), Move(0, 6), Up(0, 6)});
  EXPECT_EQ(f.Show(), "abcd[ef]|gh") << "without drag and drop a press inside selects anew";
}

TEST_F(ControlerMouseTest, NumberColumnSelectsLinesAndReportsMarkerClicks) {
  ShowNumbers();
  f.Setup("abc\nd|ef\nghi\njkl");
  // X() turns this into a place among the numbers, beyond the 10 pixels for marks.
  const int32_t numbersX = -3;  // 18 pixels into the 40-pixel column
  Play({Down(1, numbersX), Move(2, numbersX), Up(2, numbersX), Wait()});
  EXPECT_EQ(f.Show(), "abc\n[def\nghi\n]|jkl") << "press and drag select whole lines";

  f.Setup("a|bc\ndef\nghi\njkl");
  // Makes the selection from the caret at column 1 to column 2 that the next shift click extends.
  // Its start stays at column 1 and does not move back to the line start.
  Play({Down(0, 2, kMouseShift)});
  Play({Up(0, 2), Down(2, numbersX, kMouseShift), Up(2, numbersX), Wait()});
  EXPECT_EQ(f.Show(), "a[bc\ndef\nghi\n]|jkl") << "shift extends a stream selection to whole lines";

  f.kernel->Options.EnableNumClick = true;
  const int32_t markerX = -5;  // 2 pixels into the column: the marker area
  f.Setup("abc\nd|ef\nghi\njkl");
  // The press alone reports nothing. The click stays pending until the release, because a move to
  // another row can still make it a line drag.
  Play({Down(2, markerX)});
  EXPECT_TRUE(mouse.NumberClickPending());
  Play({Up(2, markerX), Wait()});
  EXPECT_EQ(log, (std::vector<std::string>{"number 2"}));
  EXPECT_EQ(f.Show(), "abc\nd|ef\nghi\njkl");

  // The first move stays on the pressed row and keeps the click pending; only the second one, to
  // row 2, starts the line drag.
  Play({Down(1, markerX), Move(1, markerX), Move(2, markerX), Up(2, markerX), Wait()});
  EXPECT_EQ(log.size(), 1u) << "moving to another row turns the press into a line drag";
  EXPECT_EQ(f.Show(), "abc\n[def\nghi\n]|jkl");

  f.Setup("abc\nd|ef\nghi\njkl");
  Play({Down(3, numbersX), Up(3, numbersX), Wait()});
  EXPECT_EQ(log, (std::vector<std::string>{"number 2", "number 3"})) << "a click on a line's number is reported too";
  EXPECT_EQ(f.Show(), "abc\nd|ef\nghi\njkl");

  Play({Down(1, numbersX), Move(2, numbersX), Up(2, numbersX), Wait()});
  EXPECT_EQ(log.size(), 2u) << "a drag from the numbers still selects lines";
  EXPECT_EQ(f.Show(), "abc\n[def\nghi\n]|jkl");

  f.Setup("abc\nd|ef\nghi\njkl");
  Play({Down(3, markerX)});
  // Leaves just two rows, abc and def, so the pressed row 3 no longer exists at the release and
  // must not be reported.
  ASSERT_TRUE(f.Pane().DeleteRange({1, 3}, {3, 3}));
  Play({Up(3, markerX), Wait()});
  EXPECT_EQ(log.size(), 2u) << "the pressed row went while the button was down";
}

// Distances go through ScrollAccel, where 4 stays 4 and 5 becomes 10. A second of scrolling gives
// half of that in rows: 2 and 5. The caret row is the edge row of the view, such as 2 + 9 = 11 at
// the bottom of ten rows.
TEST_F(ControlerMouseTest, DragBeyondTheTextScrollsByDistanceOverTime) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"line\n";
  // The distance counts from 1 at the first pixel below the text, from -1 above it.
  struct Row {
    const char* name;
    int32_t startTop;
    int32_t y;
    int32_t top;
    int32_t caretRow;
  } rows[] = {{"4 pixels below", 0, kTextBottom - 1 + 4, 2, 11},
              {"5 pixels below", 0, kTextBottom - 1 + 5, 5, 14},
              {"on the last pixel row", 0, kTextBottom - 1, 0, 9},
              {"above, scrolled past the last page", 35, -4, 33, 33}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    f.Load(text);
    f.Pane().SetTopRow(row.startTop);
    Play({Down(1, 1)});
    mouse.MouseMove(kMouseLeftButton, false, X(2), row.y);
    TickOneSecond();
    EXPECT_EQ(f.Pane().TopRow(), row.top);
    EXPECT_EQ(f.Pane().Caret().Index, row.caretRow) << "the selection follows to the edge row";
    Play({Up(1, 1), Wait()});
  }
}

TEST_F(ControlerMouseTest, ATickAfterALongStallScrollsAtMostOneSecondsWorth) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"line\n";
  f.Load(text);
  Play({Down(1, 1)});
  // The fifth pixel below the text, which scrolls 5 rows in a second. The stall of 300 seconds
  // must not add up to 300 times that.
  mouse.MouseMove(kMouseLeftButton, false, X(2), kTextBottom + 4);
  system.now += 300000;
  mouse.HandleTimer(TControlerMouse::kDragTimerId);
  EXPECT_EQ(f.Pane().TopRow(), 5);
  mouse.HandleTimer(TControlerMouse::kDragTimerId);  // no time passed
  EXPECT_EQ(f.Pane().TopRow(), 5);
  mouse.CaptureChanged();
  EXPECT_FALSE(mouse.Dragging()) << "losing the capture ends the drag";
  EXPECT_TRUE(window.armed.empty());
}

TEST_F(ControlerMouseTest, CtrlClickOnALinkActivatesItAndNothingElse) {
  f.Setup("abc def|");
  mouse.SetCtrlTracking(true);
  link = true;
  mouse.MouseMove(0, false, X(1), Y(0));
  EXPECT_EQ(mouse.Pointer(), TMousePointer::Hand);
  Play(Click(0, 1, kMouseCtrl));
  // The hover and the press each ask once whether there is a link. The activation gets the range
  // that the query returned.
  EXPECT_EQ(log, (std::vector<std::string>{"query", "query", "link 0-3"}));
  EXPECT_EQ(f.Show(), "abc def|");
  EXPECT_FALSE(mouse.Dragging());

  log.clear();
  Play(Click(0, 5, kMouseCtrl));
  EXPECT_EQ(log, (std::vector<std::string>{"query"})) << "off the link a Ctrl click is a click";
  EXPECT_EQ(f.Show(), "abc d|ef");
}

TEST_F(ControlerMouseTest, DisabledViewOnlyReportsLeftButtonInput) {
  f.Setup("ab|c\ndef");
  mouse.SetViewEnabled(false);
  // These are plain pixels, as no cell is looked up. The press and the move with the button held
  // are reported; the move without a button and the release are not.
  mouse.LeftButtonDown(kMouseLeftButton, false, 10, 20);
  mouse.MouseMove(kMouseLeftButton, false, 11, 21);
  mouse.MouseMove(0, false, 12, 22);
  mouse.LeftButtonUp(12, 22);
  EXPECT_EQ(log, (std::vector<std::string>{"view 10,20", "view 11,21"}));
  EXPECT_EQ(f.Show(), "ab|c\ndef");
  EXPECT_FALSE(mouse.Dragging());
}

TEST_F(ControlerMouseTest, PointerShapeFollowsWhatLiesUnderIt) {
  ShowNumbers();
  f.Setup("ab[cd]|ef");
  struct Row {
    const char* name;
    int32_t x;
    TMousePointer expected;
  } rows[] = {{"over the selection", X(3), TMousePointer::Arrow},
              {"over text", X(5), TMousePointer::IBeam},
              {"over the number column", 5, TMousePointer::Default}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    mouse.MouseMove(0, false, row.x, Y(0));
    EXPECT_EQ(mouse.Pointer(), row.expected);
  }
  // The pointer was last seen at x 5, from the last row of the table. The next move repeats that
  // place, so changing the table's order would break this check.
  mouse.HidePointer();
  mouse.MouseMove(0, false, 5, Y(0));
  EXPECT_EQ(mouse.Pointer(), TMousePointer::Hidden) << "still where it was hidden";
  mouse.MouseMove(0, false, X(5), Y(0));
  EXPECT_EQ(mouse.Pointer(), TMousePointer::IBeam);
}

TEST_F(ControlerMouseTest, MiddleButtonAutoScrollsOnlyWhatDoesNotFit) {
  mouse.SetAutoScroller(&scroller);
  f.Setup("abc");
  EXPECT_FALSE(mouse.MiddleButtonDown(10, 10)) << "the option is off";
  f.kernel->Options.AutoScroll = true;
  // The result tells that the button press was taken, not that scrolling began: it is true here
  // although the text fits the view.
  EXPECT_TRUE(mouse.MiddleButtonDown(10, 10));
  EXPECT_FALSE(scroller.started) << "everything fits";

  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"line\n";
  f.Load(text);
  EXPECT_TRUE(mouse.MiddleButtonDown(10, 10));
  ASSERT_TRUE(scroller.started);
  EXPECT_TRUE(scroller.vert);
  EXPECT_FALSE(scroller.horz);
  scroller.onScroll(nullptr, 0, 3);
  EXPECT_EQ(f.Pane().TopRow(), 3);

  f.Load(std::u16string(300, u'x'));
  // 320 pixels hold 40 columns, fewer than the column limit, which makes the pane scrollable
  // sideways.
  f.Pane().UpdateLayout(320, 160);
  ASSERT_LT(f.Pane().ColumnsPerPage(), f.kernel->GetMaxLength());
  EXPECT_TRUE(mouse.MiddleButtonDown(10, 10));
  EXPECT_TRUE(scroller.horz);
  scroller.onScroll(nullptr, 1 << 30, 0);
  EXPECT_EQ(f.Pane().LeftColumn(), f.kernel->GetMaxLength() - 1) << "never beyond the column limit";
  // Going back 5 from the limit gives exactly 5 less, so the huge distance before it was cut off
  // and not remembered.
  scroller.onScroll(nullptr, -5, 0);
  EXPECT_EQ(f.Pane().LeftColumn(), f.kernel->GetMaxLength() - 6);

  mouse.SetAutoScroller(nullptr);
  EXPECT_FALSE(scroller.started) << "the scroll calls back into this mouse input";
}

TEST_F(ControlerMouseTest, AnAutoScrollStopsWhenItsMouseInputGoes) {
  f.kernel->Options.AutoScroll = true;
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"line\n";
  f.Load(text);
  {
    // A second mouse input on the same pane that ends before the scroller does. Its destructor has
    // to stop the scroll, since the stored handler would otherwise call into a destroyed object.
    TControlerMouse other(f.Pane(), clicks, system, window);
    other.SetAutoScroller(&scroller);
    EXPECT_TRUE(other.MiddleButtonDown(10, 10));
    ASSERT_TRUE(scroller.started);
  }
  EXPECT_FALSE(scroller.started);
}

}  // namespace
}  // namespace qm
