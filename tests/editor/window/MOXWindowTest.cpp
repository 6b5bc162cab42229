#include "editor/window/MOXWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QContextMenuEvent>
#include <QEventLoop>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "editor/control/TokenAnalyzerStd.h"
#include "editor/draw/EditorDrawStd.h"
#include "editor/draw/MOXDrawParam.h"
#include "editor/window/MOXFinder.h"
#include "editor/window/MOXPane.h"
#include "platform/gui/HintInfo.h"
#include "tests/editor/control/KernelTestSupport.h"
#include "tests/editor/window/MOXWindowTestSupport.h"

namespace qm {
namespace {

// Counts the drawers and analyzers of its kind alive and ever made.
struct Census {
  int made = 0;
  int alive = 0;
};

// The census is held by reference, so it must be declared before the objects it counts and outlive
// them. A window that frees its defaults late, in its destructor, still writes to it.
template <class Base>
class Counted : public Base {
public:
  explicit Counted(Census& census) : census_(census) {
    ++census_.made;
    ++census_.alive;
  }
  ~Counted() override { --census_.alive; }

private:
  Census& census_;
};

// Its defaults are counted, so the tests see which of them the window frees.
class CountingWindow : public TMOXWindow {
public:
  // The base constructor is told to put off its defaults, because virtual calls made from it would
  // not reach the overrides below. InstallDefaults runs here instead, once the census references
  // those overrides use are bound.
  CountingWindow(Census& editors, Census& gauges, Census& analyzers)
      : TMOXWindow(nullptr, TDeferDefaults{}), editors_(editors), gauges_(gauges), analyzers_(analyzers) {
    InstallDefaults();
  }

protected:
  std::unique_ptr<TEditorDraw> CreateEditorDraw() override {
    return std::make_unique<Counted<TEditorDrawStd>>(editors_);
  }
  std::unique_ptr<TGaugeDraw> CreateGaugeDraw() override {
    // Throws before anything is made, so the count of living gauges stays true after a failure.
    // The flag is off while the constructor installs the defaults and is set later by the test.
    if (failGauges) throw std::bad_alloc();
    return std::make_unique<Counted<TGaugeDrawStd>>(gauges_);
  }
  std::unique_ptr<TDrawAnalyzer> CreateDrawAnalyzer() override {
    return std::make_unique<Counted<TDrawAnalyzerStd>>(analyzers_);
  }

public:
  bool failGauges = false;

private:
  Census& editors_;
  Census& gauges_;
  Census& analyzers_;
};

TEST(MOXWindowDrawers, ALentDrawerOutlivesTheWindowWhileItsDefaultsAreFreed) {
  Census editors, gauges, analyzers, lent;
  // Declared outside the inner block, so the lent drawer is still there to be counted after the
  // window has closed.
  Counted<TEditorDrawStd> mine(lent);
  {
    CountingWindow window(editors, gauges, analyzers);
    window.show();
    test::LoadLines(window, 3);
    window.SetEditorDraw(&mine);
    EXPECT_EQ(editors.alive, 0) << "the replaced default is freed at once";
    EXPECT_EQ(window.EditorDraw(), &mine);
    EXPECT_FALSE(window.OwnsEditorDraw());
    // Makes the pane paint with the lent drawer before the window closes, so the closing is tested
    // with a drawer that has been in use.
    window.GetMOXPane(3)->repaint();
  }
  EXPECT_EQ(analyzers.alive, 0);
  EXPECT_EQ(gauges.alive, 0);
  EXPECT_EQ(lent.alive, 1) << "the caller's drawer stays the caller's";
}

TEST(MOXWindowDrawers, NullBringsBackExactlyOneOwnedDefault) {
  Census editors, gauges, analyzers, lent;
  CountingWindow window(editors, gauges, analyzers);
  window.SetGaugeDraw(nullptr);
  window.SetGaugeDraw(nullptr);
  // Asking twice for the default must not pile up gauges: whatever was made before is freed, and
  // one stays alive.
  EXPECT_EQ(gauges.alive, 1);
  EXPECT_TRUE(window.OwnsGaugeDraw());

  Counted<TGaugeDrawStd> mine(lent);
  window.SetGaugeDraw(&mine);
  // `mine` is declared after the window and dies before it, so the window has to let it go here.
  window.SetGaugeDraw(nullptr);
  EXPECT_EQ(gauges.alive, 1);
  EXPECT_EQ(lent.alive, 1);
  EXPECT_NE(window.GaugeDraw(), &mine);
}

TEST(MOXWindowDrawers, ADefaultThatCannotBeMadeLeavesTheDrawerInPlace) {
  Census editors, gauges, analyzers;
  CountingWindow window(editors, gauges, analyzers);
  TGaugeDraw* before = window.GaugeDraw();
  window.failGauges = true;
  // The failure reaches the caller with the old gauge still in place. That holds only if a new
  // default is made before the old one is given up.
  EXPECT_THROW(window.SetGaugeDraw(nullptr), std::bad_alloc);
  EXPECT_EQ(window.GaugeDraw(), before);
  EXPECT_TRUE(window.OwnsGaugeDraw());
  EXPECT_EQ(gauges.alive, 1);
}

// A host switches the highlighting from a key's events: the pane's input must not be made
// anew under the running key or mouse handling.
// A host may change drawers or blinking from a pane's own event (a short-cut opening its
// settings): the pane's input, display and caret stay the same objects and take the change.
TEST(MOXWindowDrawers, ChangesLeaveThePanesPartsInPlace) {
  TMOXWindow window;
  TMOXPane& pane = *window.GetMOXPane(3);
  TPaneControlerBinding* binding = &pane.Binding();
  TCaretControler* caret = &pane.CaretControler();
  // Stands for a drag in progress. The flag lives in the binding, so a binding made anew would
  // lose it.
  binding->SetButtonDragging(true);
  TTokenAnalyzerStd mine;
  window.SetTokenAnalyzer(&mine);
  window.SetTokenAnalyzer(nullptr);
  TEditorDrawStd editor;
  window.SetEditorDraw(&editor);
  window.SetBlinkCaret(false);
  EXPECT_EQ(&pane.Binding(), binding);
  EXPECT_EQ(&pane.CaretControler(), caret);
  EXPECT_TRUE(pane.Binding().ButtonDragging()) << "a running drag goes on";
  // The blink setting reached the caret that was already there: a blink time of 0 is how it shows
  // that blinking is off.
  EXPECT_EQ(caret->BlinkTime(), 0u);
  pane.Binding().SetButtonDragging(false);
  // `editor` dies before the window, so the default drawer has to be back before the test ends.
  window.SetEditorDraw(nullptr);
}

struct ActiveCase {
  const char* name;
  int active;  // -1: no pane had the focus
  std::set<int> hidden;
  int expected;
};

// The replacement is not simply the next visible pane. From pane 0 the search goes 1, 2, 3, but
// from pane 1 it goes straight to 3 although pane 2 is visible. Pane 3 has nothing after it and is
// returned even when hidden.
TEST(MOXWindowActivePane, AnUnusablePaneGivesWayToTheNextUsableOne) {
  const ActiveCase cases[] = {
      {"no active pane gives the last", -1, {}, 3},
      {"a usable active pane stays", 2, {}, 2},
      {"hidden pane 0 gives pane 1", 0, {0}, 1},
      {"hidden panes 0 and 1 give pane 2", 0, {0, 1}, 2},
      {"hidden panes 0 to 2 give pane 3", 0, {0, 1, 2}, 3},
      {"hidden pane 1 gives pane 3, not 2", 1, {1}, 3},
      {"pane 3 stays even hidden", 3, {3}, 3},
  };
  for (const ActiveCase& row : cases) {
    SCOPED_TRACE(row.name);
    TMOXWindow window;
    window.show();
    // Panes are hidden before the focus is given, because Qt moves the focus on when the widget
    // that holds it is hidden, and that would change the case.
    for (int i = 0; i < 4; ++i) window.GetMOXPane(i)->setVisible(row.hidden.count(i) == 0);
    if (row.active >= 0) test::GiveFocus(*window.GetMOXPane(row.active));
    EXPECT_EQ(window.GetActiveView(), window.GetView(row.expected));
    EXPECT_EQ(window.GetActivePane(), window.GetMOXPane(row.expected));
  }
}

// What the window's events report, in order.
struct EventLog {
  // The events keep this object's address, so a log must stay where it was built for as long as
  // the window may raise them.
  explicit EventLog(TMOXWindow& window) {
    window.OnChangeActiveView = TNotifyEvent::Of<&EventLog::ActiveView>(this);
    window.OnCaretNotify = TNotifyEvent::Of<&EventLog::Caret>(this);
    window.OnChangeInsMode = TNotifyEvent::Of<&EventLog::InsMode>(this);
    window.OnKeyPunch = TMOXKeyPunchEvent::Of<&EventLog::KeyPunch>(this);
    window.OnShortCut = TMOXShortCutEvent::Of<&EventLog::ShortCut>(this);
    window.OnNotifyUndo = TNotifyEvent::Of<&EventLog::Undo>(this);
    window.OnProcessStart = TMOXProcessNotifyEvent::Of<&EventLog::ProcessStart>(this);
    window.OnProcessEnd = TMOXProcessNotifyEvent::Of<&EventLog::ProcessEnd>(this);
  }
  void ActiveView(TObject*) { names.push_back("active"); }
  void Caret(TObject*) { names.push_back("caret"); }
  void InsMode(TObject*) { names.push_back("insmode"); }
  void KeyPunch(TObject*, int32_t, int32_t) { names.push_back("key"); }
  void ShortCut(TObject*, int32_t) { names.push_back("shortcut"); }
  void Undo(TObject*) { names.push_back("undo"); }
  // The number of the process type becomes part of the name, so type 1 is logged as "start1" and
  // later as "end1". Saving and loading can then be counted apart.
  void ProcessStart(TObject*, TMOXProcessEventType type) { names.push_back("start" + std::to_string(int(type))); }
  void ProcessEnd(TObject*, TMOXProcessEventType type) { names.push_back("end" + std::to_string(int(type))); }
  int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }

  std::vector<std::string> names;
};

class MOXWindowEvents : public ::testing::Test {
protected:
  MOXWindowEvents() {
    window.resize(400, 300);
    window.show();
    test::LoadLines(window, 5);
  }
  TMOXWindow window;
  // Built after the window but before the constructor's body runs, so the log also hears what
  // showing the window and loading the lines raise. Tests that need exact counts must allow for
  // that or clear it.
  EventLog log{window};
};

TEST_F(MOXWindowEvents, FocusOnAnotherPaneChangesTheActiveViewOnce) {
  TMOXPane& pane = *window.GetMOXPane(3);
  test::GiveFocus(pane);
  test::GiveFocus(pane);
  // The count includes the fixture's setup: neither showing the window nor focusing the same pane
  // again may add a second report.
  EXPECT_EQ(log.Count("active"), 1);
  EXPECT_EQ(window.GetActivePane(), &pane);
}

TEST_F(MOXWindowEvents, KeysReportPunchesShortCutsCaretAndInsertMode) {
  TMOXPane& pane = *window.GetMOXPane(3);
  test::GiveFocus(pane);
  // Drops what the setup and the focus change reported, so the counts below belong to the keys
  // alone.
  log.names.clear();
  QTest::keyClick(&pane, Qt::Key_Right);
  EXPECT_GE(log.Count("key"), 1);
  EXPECT_EQ(log.Count("shortcut"), 1);
  EXPECT_GE(log.Count("caret"), 1);
  EXPECT_EQ(log.Count("insmode"), 0);
  QTest::keyClick(&pane, Qt::Key_Insert);
  EXPECT_EQ(log.Count("insmode"), 1);
  EXPECT_EQ(pane.Controler().InputMode(), TInputMode::Overwrite);
}

TEST_F(MOXWindowEvents, TypedKeysReachTheDocumentThroughTheActivePane) {
  window.FocusActivePane();
  TMOXPane& pane = *window.GetActivePane();
  test::GiveFocus(pane);
  QTest::keyClicks(&pane, "ab");
  EXPECT_EQ(test::DocumentText(window).substr(0, 8), u"abline 0");
  EXPECT_GE(log.Count("undo"), 1);
}

TEST_F(MOXWindowEvents, SavingAndLoadingReportTheirStartAndEnd) {
  QTemporaryDir dir;
  const std::filesystem::path file = dir.filePath("a.txt").toStdString();
  ASSERT_TRUE(window.Doc().SaveToFile(file, TCharCode::ccUTF8n));
  ASSERT_TRUE(window.Doc().LoadFromFile(file, TCharCode::ccUTF8n, TCharCode::ccUTF8n));
  const int save = int(TMOXProcessEventType::peSave), load = int(TMOXProcessEventType::peLoad);
  // A count of exactly one also means that filling the window in the fixture is not reported as a
  // load.
  EXPECT_EQ(log.Count("start" + std::to_string(save)), 1);
  EXPECT_EQ(log.Count("end" + std::to_string(save)), 1);
  EXPECT_EQ(log.Count("start" + std::to_string(load)), 1);
  EXPECT_EQ(log.Count("end" + std::to_string(load)), 1);
}

// A host whose handlers fail: each failure ends inside the pane's event.
struct FailingHost {
  explicit FailingHost(TMOXWindow& window) {
    window.OnChangeActiveView = TNotifyEvent::Of<&FailingHost::ActiveView>(this);
    window.OnContextPopupView = TMOXContextPopupEvent::Of<&FailingHost::Popup>(this);
    window.OnHint = TMOXWinHintEvent::Of<&FailingHost::Hint>(this);
  }
  void ActiveView(TObject*) { throw std::runtime_error("active view"); }
  void Popup(TMOXPane&, QPoint, bool&) { throw std::runtime_error("popup"); }
  void Hint(TObject*, TMOXView&, THintInfo&, bool&) { throw std::runtime_error("hint"); }
};

TEST_F(MOXWindowEvents, AFailingHandlerEndsInsideThePanesEvent) {
  // Takes OnChangeActiveView over from the fixture's log, so that giving the focus runs into the
  // failing handler.
  FailingHost host(window);
  TMOXPane& pane = *window.GetMOXPane(3);
  const QPoint point(30, 10);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, point, pane.mapToGlobal(point));
  QHelpEvent hint(QEvent::ToolTip, point, pane.mapToGlobal(point));
  EXPECT_NO_THROW(test::GiveFocus(pane));
  EXPECT_NO_THROW(QApplication::sendEvent(&pane, &menu));
  EXPECT_NO_THROW(QApplication::sendEvent(&pane, &hint));
  EXPECT_EQ(window.GetActivePane(), &pane);
}

// The panes' mouse input raises these through the kernel; the window's events carry them on.
struct MouseEventLog {
  explicit MouseEventLog(TMOXWindow& window) {
    window.OnNumClick = TMOXNumClickEvent::Of<&MouseEventLog::Number>(this);
    window.OnClickView = TMOXClickViewEvent::Of<&MouseEventLog::View>(this);
    window.OnClickHotspot = TMOXClickHotspot::Of<&MouseEventLog::Hotspot>(this);
  }
  void Number(TObject* sender, int32_t index) { Add(sender, "number " + std::to_string(index)); }
  void View(TObject* sender, int32_t x, int32_t y) { Add(sender, "view " + std::to_string(x) + "," + std::to_string(y)); }
  void Hotspot(TObject* sender, TLinePosition start, TLinePosition) { Add(sender, "link " + std::to_string(start.Offset)); }
  void Add(TObject* sender, std::string text) {
    senders.push_back(sender);
    names.push_back(std::move(text));
  }
  std::vector<TObject*> senders;
  std::vector<std::string> names;
};

TEST_F(MOXWindowEvents, MouseHooksOfTheKernelBecomeTheWindowsEvents) {
  MouseEventLog mouse(window);
  TMOXKernel& kernel = window.Kernel();
  TObject* controler = &window.GetMOXPane(3)->Controler();
  // The hooks are called directly with the pane's controler as sender, the way the mouse input
  // would raise them. The events must name the window instead, which is why all three recorded
  // senders are compared with it.
  kernel.NumberClickHook(controler, 4);
  kernel.ClickViewHook(controler, 7, 9);
  kernel.ClickHotspotHook(controler, {0, 2}, {0, 5});
  EXPECT_EQ(mouse.names, (std::vector<std::string>{"number 4", "view 7,9", "link 2"}));
  EXPECT_EQ(mouse.senders, (std::vector<TObject*>(3, &window)));

  // Starts as true so that a false afterwards can only have been written by the hook.
  bool hotspot = true;
  TLinePosition start, end;
  kernel.HotspotQueryHook(controler, 1, 1, hotspot, start, end);
  EXPECT_FALSE(hotspot) << "without a handler there is no link";
}

// What a host hears while a pane paints: the rows to come, each row's text, the end.
struct DrawLog {
  explicit DrawLog(TMOXWindow& window) {
    window.OnBeginDraw = TMOXWinBeginDrawEvent::Of<&DrawLog::Begin>(this);
    window.OnDraw = TMOXWinDrawEvent::Of<&DrawLog::Row>(this);
    window.OnEndDraw = TMOXWinEndDrawEvent::Of<&DrawLog::End>(this);
  }
  // Logged as first row and number of rows: "begin 2+1" announces one row, starting at row 2.
  void Begin(TObject*, TMOXView& view, int32_t index, int32_t count) {
    views.push_back(&view);
    names.push_back("begin " + std::to_string(index) + "+" + std::to_string(count));
  }
  void Row(TObject*, TMOXView&, const TMOXDrawParam& param) { names.push_back("row " + std::to_string(param.Count)); }
  void End(TObject*, TMOXView&) { names.push_back("end"); }
  std::vector<TMOXView*> views;
  std::vector<std::string> names;
};

TEST_F(MOXWindowEvents, PaintingARowTellsTheDrawEventsWithThePanesView) {
  // Attached only now, after the fixture has shown and filled the window, so the log starts empty
  // and holds just the repaint below.
  DrawLog draw(window);
  TMOXView& view = *window.GetView(3);
  // "line 2" is replaced by "x": only that row is painted again.
  view.ReplaceText({2, 0}, {2, 6}, 1, u"x");
  // The log is read right after the change, without running an event loop, so the painting has to
  // happen inside the call.
  ASSERT_FALSE(draw.names.empty());
  // The row holds the "x" and its line end.
  EXPECT_EQ(draw.names, (std::vector<std::string>{"begin 2+1", "row 2", "end"}));
  EXPECT_EQ(draw.views.front(), &view);
}

// A host that writes the hint of the point it is asked about, or keeps it away.
struct HintHost {
  explicit HintHost(TMOXWindow& window) { window.OnHint = TMOXWinHintEvent::Of<&HintHost::Hint>(this); }
  void Hint(TObject*, TMOXView& view, THintInfo& info, bool& canShow) {
    asked = &view;
    // Writes the asked point into the text, so the test can tell that the position arrives in the
    // pane's coordinates: a tip requested at (30, 10) must read "x=30".
    info.HintStr = QString("x=%1").arg(info.CursorPos.x());
    canShow = show;
  }
  TMOXView* asked = nullptr;
  bool show = true;
};

TEST_F(MOXWindowEvents, TheHostWritesThePanesHintOrKeepsItAway) {
  HintHost host(window);
  TMOXPane& pane = *window.GetMOXPane(3);
  const QPoint point(30, 10);
  QHelpEvent request(QEvent::ToolTip, point, pane.mapToGlobal(point));
  QApplication::sendEvent(&pane, &request);
  EXPECT_EQ(host.asked, window.GetView(3));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "x=30");

  // The same request is sent again while the first tip is still up, so a refusal must also take
  // down a tip already shown. The wait that follows is bounded at 100 rounds of 20 ms, about two
  // seconds.
  host.show = false;
  QApplication::sendEvent(&pane, &request);
  // The desktop's tip goes away after its own short delay.
  for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(20);
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MOXWindowEvents, TheFinderSearchesTheWindowAndForgetsItWhenItGoes) {
  TMOXView* view = window.GetView(3);
  EXPECT_TRUE(window.HoldsView(view));
  // Shares pane 3's controler but was not made by the window. HoldsView must therefore go by the
  // view itself and not by what it shows.
  TMOXView stranger(window.GetMOXPane(3)->Controler());
  EXPECT_FALSE(window.HoldsView(&stranger));

  auto other = std::make_unique<TMOXWindow>();
  TMOXFinder finder;
  finder.SetMOXWindow(other.get());
  // The window goes while the finder still points to it, and the finder must then report null
  // instead of a dead window.
  other.reset();
  EXPECT_EQ(finder.MOXWindow(), nullptr);

  finder.SetMOXWindow(&window);
  finder.SetFindText(u"line 3", 6);
  TLinePosition found;
  ASSERT_TRUE(finder.FindForward(view, {0, 0}, found));
  EXPECT_EQ(found.Index, 3);
}

// A host of the finder: its modal phase is an event loop, its answers come from a list.
struct ReplaceHost {
  explicit ReplaceHost(TMOXFinder& finder) {
    finder.OnStartReplace = TNotifyEvent::Of<&ReplaceHost::Start>(this);
    finder.OnEndReplace = TNotifyEvent::Of<&ReplaceHost::End>(this);
    finder.OnQueryReplace = TQueryReplaceEvent::Of<&ReplaceHost::Query>(this);
  }
  // Does not return until End quits the loop or the timer runs out, so the replacing goes on from
  // inside this nested loop. The timer is tied to `phase` and cannot fire once that is gone.
  void Start(TObject*) {
    QEventLoop phase;
    loop = &phase;
    QTimer::singleShot(20000, &phase, &QEventLoop::quit);  // a broken run fails instead of hanging
    phase.exec();
    loop = nullptr;
  }
  void End(TObject*) {
    ++ends;
    // The pointer is set only while the loop in Start runs, so an end reported at another time
    // quits nothing.
    if (loop) loop->quit();
  }
  // Past the list no answer is given, which lets a replace-all go on; a run that keeps asking
  // is cancelled, so that it fails instead of hanging.
  void Query(TObject*, uint16_t& button) {
    if (++queries > 50) {
      button = kQueryCancel;
    } else if (answers.empty()) {
      button = kQueryNone;
    } else {
      button = answers.front();
      answers.pop_front();
    }
  }
  std::deque<uint16_t> answers;
  int queries = 0;
  QEventLoop* loop = nullptr;
  int ends = 0;
};

TEST_F(MOXWindowEvents, TheFinderReplacesInTheWindowFollowingThePromptsAndTheRange) {
  struct Row {
    const char* name;
    bool prompt;
    std::deque<uint16_t> answers;
    bool range;
    std::u16string expected;
  } rows[] = {
      {"yes, no, all", true, {6, 7, 8}, false, u"ab0\nline 1\nab2\nab3\nab4"},
      {"cancel at once", true, {2}, false, u"line 0\nline 1\nline 2\nline 3\nline 4"},
      {"every match in rows 1 to 3 without asking", false, {}, true, u"line 0\nab1\nab2\nab3\nline 4"},
  };
  // Both the starting text of each row and the goal of its undo steps. Each row has to restore it,
  // or the next one would search a changed document.
  const std::u16string before = test::DocumentText(window);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new finder and host for each row, so that prompts, ranges and unused answers do not carry
    // over.
    TMOXFinder finder;
    ReplaceHost host(finder);
    finder.SetMOXWindow(&window);
    finder.SetFindText(u"line ", 5);
    finder.PromptOnReplace = row.prompt;
    finder.ReplaceAll = true;
    finder.UseRange = row.range;
    if (row.range) finder.SetSearchRange({1, 0}, {3, 6});
    host.answers = row.answers;
    ASSERT_TRUE(finder.ReplaceForward(window.GetView(3), {row.range ? 1 : 0, 0}, 2, u"ab"));
    EXPECT_EQ(test::DocumentText(window), row.expected);
    EXPECT_EQ(host.ends, 1);
    // Undo brings the text back, a step for each answer or one for the whole range.
    for (int i = 0; i < 3 && test::DocumentText(window) != before; ++i) EXPECT_TRUE(window.GetView(3)->Undo());
    // The undo loop stops as soon as the text is back, so the cancelled row needs no step at all,
    // and three steps are the most it allows.
    EXPECT_EQ(test::DocumentText(window), before);
  }
}

TEST(MOXWindowConfig, AnotherWindowsSettingsAreCopiedIntoTheWindowsOwn) {
  TMOXWindow source, target;
  source.Config().SetBackColor(0x123456);
  source.Kernel().SetTabLength(8);
  // The address is kept to show that SetConfig fills the existing object, so references that a
  // host already holds stay valid.
  TMOXConfiguration* own = &target.Config();
  target.SetConfig(source.Config());
  EXPECT_EQ(&target.Config(), own);
  EXPECT_EQ(target.Config().GetBackColor(), 0x123456u);
  // The tab length was set on the source's kernel, not on its configuration, and still has to come
  // along with the copy.
  EXPECT_EQ(target.Kernel().GetTabLength(), 8);
}

TEST(MOXWindowBorder, TheKernelHearsWhetherThePanesSitInASunkenBorder) {
  TMOXWindow window;
  test::KernelRecorder recorder(window.Kernel());
  // Starts at a value the kernel would not give, so the 1 below must come from the call.
  intptr_t sunken = -1;
  ASSERT_TRUE(window.Kernel().GetKernelInfo(TKernelInfo::GaugeFrame, sunken));
  EXPECT_EQ(sunken, 1);
  window.SetCtl3D(false);
  window.SetBorderStyle(TBorderStyle::None);
  // The border stays None, so switching the 3D look on again does not make it sunken: that takes
  // both settings.
  window.SetCtl3D(true);
  std::vector<intptr_t> told;
  for (auto [code, value] : recorder.infos)
    if (code == int32_t(TKernelInfo::GaugeFrame)) told.push_back(value);
  // Each of the three changes is told, even when the value stays 0. The recorder also hears other
  // codes, which the loop above leaves out.
  EXPECT_EQ(told, (std::vector<intptr_t>{0, 0, 0}));
  ASSERT_TRUE(window.Kernel().GetKernelInfo(TKernelInfo::GaugeFrame, sunken));
  EXPECT_EQ(sunken, 0);
}

}  // namespace
}  // namespace qm
