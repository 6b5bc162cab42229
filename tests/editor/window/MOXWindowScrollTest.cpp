/*
 * Drives a shown window through its vertical scroll bar, skip buttons, wheel and mouse, and checks
 * where pane 3 ends up. Bar and controler are tested in both directions: scrolling one must move
 * the other. The second fixture disables the view and sends mouse events to the window itself,
 * with a logging handler in the pane to show which of them are passed on. Expected rows are mostly
 * worked out from the measured page size, since that depends on the font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "editor/control/ControlerScrollStepper.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/ScrollBar.h"
#include "tests/editor/window/MOXWindowTestSupport.h"

namespace qm {
namespace {

// The window is sized and shown before a test loads its lines, so pages are measured on a pane
// that has its real size.
class MOXWindowScroll : public ::testing::Test {
protected:
  MOXWindowScroll() {
    window.resize(400, 300);
    window.show();
  }
  TMOXPane& Pane() { return *window.GetMOXPane(3); }
  TMOXControler& Controler() { return Pane().Controler(); }
  TSkipScrollBar& Bar() { return Pane().VertScrollBar(); }

  TMOXWindow window;
};

TEST_F(MOXWindowScroll, TheVerticalBarShowsTheControlersPageAndMovesIt) {
  test::LoadLines(window, 100);
  ASSERT_GT(Controler().RowsPerPage(), 2);
  EXPECT_TRUE(Bar().isEnabled());
  EXPECT_EQ(Bar().PageSize(), Controler().RowsPerPage());
  // Max is the index of the last row, not the furthest top row: with 100 rows it is 99, while
  // scrolling to the bottom stops at 100 less a page.
  EXPECT_EQ(Bar().Max(), 99);

  Controler().ScrollBy(0, 10);
  EXPECT_EQ(Bar().Position(), 10);
  Bar().SetPosition(20);
  EXPECT_EQ(Controler().TopRow(), 20);
}

// Stands for a smooth scroll on its way.
struct RunningStepper : TControlerScrollStepper {
  bool busy = true;
  bool Busy() const override { return busy; }
  bool Start(int32_t, int32_t) override { return false; }
  void Finish() override { busy = false; }
};

TEST_F(MOXWindowScroll, WhileASmoothScrollRunsTheBarStepsFromWhereThePaneStands) {
  test::LoadLines(window, 100);
  Controler().ScrollBy(0, 10);
  RunningStepper stepper;
  Controler().SetScrollStepper(&stepper);
  int32_t position = 30;  // where the bar believes it is
  // The handler may rewrite the position it is given. During a smooth scroll a line step starts
  // from the pane's top row, so the bar's 30 becomes 10.
  Bar().OnScroll(&Bar(), SB_LINEDOWN, position);
  EXPECT_EQ(position, 10);
  position = 30;
  Bar().OnScroll(&Bar(), SB_THUMBTRACK, position);
  EXPECT_EQ(position, 30) << "a drag of the thumb is the user's own place";
  stepper.busy = false;
  Bar().OnScroll(&Bar(), SB_PAGEDOWN, position);
  EXPECT_EQ(position, 30) << "no smooth scroll: the bar's own place";
  // The stepper is local to the test, while the controler lives on in the fixture, so it must be
  // taken out before it dies.
  Controler().SetScrollStepper(nullptr);
}

TEST_F(MOXWindowScroll, AShortDocumentDisablesTheBar) {
  test::LoadLines(window, 2);
  EXPECT_FALSE(Bar().isEnabled());
  EXPECT_EQ(Bar().Position(), 0);
}

TEST_F(MOXWindowScroll, ThePageStepFollowsTheScrollGroup) {
  test::LoadLines(window, 100);
  // With siSamePage the second value scales the page, and a negative one divides it: -2 gives page
  // / 2, and 2 gives page * 2. With siSpecial the third value is the step itself, so {2, 7} gives
  // 7 and not 14.
  window.SetScrollStepGroup(TMOXScrollGroup::VertScroll, {TMOXScrollIncKind::siSamePage, -2, 1});
  EXPECT_EQ(Bar().LargeChange(), Controler().RowsPerPage() / 2) << "half a page";
  window.SetScrollStepGroup(TMOXScrollGroup::VertScroll, {TMOXScrollIncKind::siSamePage, 2, 1});
  EXPECT_EQ(Bar().LargeChange(), Controler().RowsPerPage() * 2) << "two pages";
  window.SetScrollStepGroup(TMOXScrollGroup::VertScroll, {TMOXScrollIncKind::siSpecial, 2, 7});
  EXPECT_EQ(Bar().LargeChange(), 7);
}

TEST_F(MOXWindowScroll, SkipButtonsScrollByTheSkipStep) {
  test::LoadLines(window, 100);
  window.SetScrollStepGroup(TMOXScrollGroup::VertSkip, {TMOXScrollIncKind::siSpecial, 1, 3});
  TSkipButton* down = window.GetDownButton(3);
  down->OnClick(down);
  down->OnClick(down);
  // Two clicks of three rows each give 6, and one click back up leaves 3.
  EXPECT_EQ(Controler().TopRow(), 6);
  TSkipButton* up = window.GetUpButton(3);
  up->OnClick(up);
  EXPECT_EQ(Controler().TopRow(), 3);

  window.SetScrollStepGroup(TMOXScrollGroup::VertSkip, {TMOXScrollIncKind::siSamePage, 3, 1});
  // Back to row 0, so that the next click shows the bare step of three pages.
  Controler().SetTopRow(0);
  down->OnClick(down);
  EXPECT_EQ(Controler().TopRow(), 3 * Bar().PageSize()) << "three pages";
}

TEST_F(MOXWindowScroll, ScrollMessagesMoveTheBar) {
  test::LoadLines(window, 100);
  const int32_t page = Bar().PageSize();
  struct Row {
    const char* name;
    int code;
    int32_t top;
  };
  // The rows build on each other and must keep their order: from 0 a line down gives 1, a page
  // down 1 + page, a line up page again.
  const Row rows[] = {
      {"line down", SB_LINEDOWN, 1},         {"page down", SB_PAGEDOWN, 1 + page}, {"line up", SB_LINEUP, page},
      {"bottom", SB_BOTTOM, 100 - page},     {"top", SB_TOP, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SendMessage(&Pane(), WM_VSCROLL, static_cast<WPARAM>(row.code));
    EXPECT_EQ(Controler().TopRow(), row.top);
  }
}

// Sends the event straight to the middle of the target. A delta of 120 is one notch, and a
// negative one scrolls down. sendEvent returns after delivery, so the result can be checked at
// once.
void Wheel(QWidget& target, int delta) {
  const QPointF local(target.width() / 2.0, target.height() / 2.0);
  QWheelEvent event(local, target.mapToGlobal(local), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&target, &event);
}

TEST_F(MOXWindowScroll, WithoutTheDesktopWheelTheWindowScrollsThePaneUnderTheMouse) {
  window.SetOSWheel(false);
  EXPECT_FALSE(Bar().IntelliMouseMode());
  test::LoadLines(window, 100);
  Wheel(Pane(), -120);
  EXPECT_GT(Controler().TopRow(), 0);
  const int32_t top = Controler().TopRow();
  Wheel(Pane(), 120);
  EXPECT_LT(Controler().TopRow(), top);
}

TEST_F(MOXWindowScroll, TheDesktopWheelScrollsItsLinesPerNotchAndAddsUpFineSteps) {
  ASSERT_TRUE(window.OSWheel());
  test::LoadLines(window, 200);
  // The desktop's setting decides the step, so the expectation reads it instead of assuming a
  // number.
  const int lines = std::max(1, QApplication::wheelScrollLines());
  Wheel(Pane(), -120);
  EXPECT_EQ(Controler().TopRow(), lines);
  // Two half notches make one: nothing after the first, a whole notch after the second.
  Wheel(Pane(), -60);
  Wheel(Pane(), -60);
  EXPECT_EQ(Controler().TopRow(), 2 * lines);
  // Two whole notches back undo the 2 * lines scrolled so far and end exactly at row 0.
  Wheel(Pane(), 240);
  EXPECT_EQ(Controler().TopRow(), 0);
}

TEST_F(MOXWindowScroll, ADisabledBarSwallowsTheWheel) {
  window.SetOSWheel(false);
  test::LoadLines(window, 2);
  Wheel(Pane(), -240);
  EXPECT_EQ(Controler().TopRow(), 0);
}

// Records what the pane's mouse input is handed.
struct MouseLog : TPaneHandler {
  void PaneMouseDown(TPane&, const TMouseInput& input) override { Add('d', input); }
  void PaneMouseUp(TPane&, const TMouseInput& input) override { Add('u', input); }
  void PaneMouseMove(TPane&, const TMouseInput& input) override { Add('m', input); }
  // The two lists grow together, so the kind at an index belongs to the point at the same index.
  void Add(char kind, const TMouseInput& input) {
    kinds += kind;
    points.push_back(input.Point);
  }
  std::string kinds;
  std::vector<QPoint> points;
};

class MOXWindowForwarding : public MOXWindowScroll {
protected:
  MOXWindowForwarding() {
    window.SetEnabledView(false);
    Pane().SetHandler(&log);
  }
  // `log` dies before the base fixture's window, so the pane gets its own binding back as handler
  // first. Otherwise it would keep a pointer to a dead log.
  ~MOXWindowForwarding() override { Pane().SetHandler(&Pane().Binding()); }
  void Send(QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    // A release reports no button as held, and so does a move sent with NoButton. Such a move is
    // forwarded because of the press before it.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, window.mapToGlobal(QPointF(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
  }
  // Turns a point inside the pane into the window's coordinates; the log is expected to show the
  // pane's own coordinates again.
  QPoint InPane(QPoint client) { return Pane().geometry().topLeft() + client; }

  MouseLog log;
};

TEST_F(MOXWindowForwarding, APressOnAPaneIsForwardedWithWhatFollowsIt) {
  ASSERT_FALSE(Pane().isEnabled());
  Send(QEvent::MouseButtonPress, InPane({10, 12}));
  Send(QEvent::MouseMove, InPane({15, 12}), Qt::NoButton);
  Send(QEvent::MouseButtonRelease, InPane({20, 12}));
  Send(QEvent::MouseButtonDblClick, InPane({20, 12}));
  EXPECT_EQ(log.kinds, "dmu") << "double clicks stay with the window";
  EXPECT_EQ(log.points, (std::vector<QPoint>{{10, 12}, {15, 12}, {20, 12}}));
}

TEST_F(MOXWindowForwarding, NothingFollowsAPressOutsideThePanesOrALostCapture) {
  const QPoint outside(window.width() - 2, window.height() - 2);
  ASSERT_EQ(window.childAt(outside) == &Pane(), false);
  Send(QEvent::MouseButtonPress, outside);
  Send(QEvent::MouseMove, InPane({5, 5}), Qt::NoButton);
  EXPECT_EQ(log.kinds, "");

  Send(QEvent::MouseButtonPress, InPane({10, 12}));
  // Losing the capture ends the forwarding without a release, so the log stops at the press.
  TCaptureChangedEvent lost(nullptr);
  QApplication::sendEvent(&window, &lost);
  Send(QEvent::MouseMove, InPane({15, 12}), Qt::NoButton);
  EXPECT_EQ(log.kinds, "d");
}

TEST_F(MOXWindowForwarding, TheLastButtonUpEndsTheForwarding) {
  Send(QEvent::MouseButtonPress, InPane({10, 12}));
  Send(QEvent::MouseButtonRelease, InPane({10, 12}));
  // A right button press does not start forwarding again, so neither it nor the move after it is
  // logged.
  Send(QEvent::MouseButtonPress, InPane({10, 12}), Qt::RightButton);
  Send(QEvent::MouseMove, InPane({15, 12}), Qt::NoButton);
  EXPECT_EQ(log.kinds, "du");
}

// The pane's mouse input fails: the failure ends inside the window's event.
struct FailingMouse : MouseLog {
  void PaneMouseDown(TPane&, const TMouseInput&) override { throw std::runtime_error("press"); }
};

TEST_F(MOXWindowForwarding, AFailingPaneKeepsItsFailure) {
  FailingMouse failing;
  Pane().SetHandler(&failing);
  EXPECT_NO_THROW(Send(QEvent::MouseButtonPress, InPane({10, 12})));
  EXPECT_NO_THROW(Send(QEvent::MouseMove, InPane({15, 12}), Qt::LeftButton));
  // The press throws before it is logged, yet the move still arrives: a failing handler does not
  // end the forwarding.
  EXPECT_EQ(failing.kinds, "m");
}

TEST_F(MOXWindowForwarding, AnEnabledViewTakesItsOwnInput) {
  window.SetEnabledView(true);
  EXPECT_TRUE(Pane().Binding().ViewEnabled());
  Send(QEvent::MouseButtonPress, InPane({10, 12}));
  EXPECT_EQ(log.kinds, "");
}

}  // namespace
}  // namespace qm
