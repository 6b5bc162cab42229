/*
 * Drives the drag manager with synthetic mouse and key events on two real windows and compares the
 * exact sequence of notices. A Site begins a drag from its press handler, and the manager then
 * calls back into the sites and the drag object, which all append to one shared log in the order
 * they are called. Window events use window coordinates, while target lookup uses screen
 * coordinates, so many expected points are the same spot seen from another origin. The manager and
 * the mouse capture are singletons, so whatever a test leaves pending has to be undone before the
 * next one.
 */
#include "platform/gui/DragManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/DragControl.h"
#include "platform/gui/DragControlObjectEx.h"
#include "platform/gui/DragObject.h"
#include "platform/gui/MouseCapture.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

std::string Text(QPoint point) { return std::to_string(point.x()) + "," + std::to_string(point.y()); }

// The switch has no default label, so a compiler that checks enum switches can point out a state
// added later; the question mark covers a value outside the three.
const char* Text(TDragState state) {
  switch (state) {
    case TDragState::Enter: return "enter";
    case TDragState::Leave: return "leave";
    case TDragState::Move: return "move";
  }
  return "?";
}

// A drag object that counts its deletions and writes down how it ended.
class CountedDrag : public TDragControlObjectEx {
public:
  CountedDrag(TDragControl* control, int& deletions, Log& log)
      : TDragControlObjectEx(control), deletions_(deletions), log_(log) {}
  ~CountedDrag() override { ++deletions_; }
  // The line is logged before the base class runs, which keeps "finished" ahead of the source's
  // "end" line that the base call leads to.
  void Finished(TDragControl* target, QPoint point, bool accepted) override {
    log_.push_back(std::string("finished") + (accepted ? " accepted" : "") + (Cancelling() ? " cancelled" : ""));
    TDragControlObjectEx::Finished(target, point, accepted);
  }

private:
  int& deletions_;
  Log& log_;
};

// A control that begins a drag on a press and writes down every drag notice it gets.
class Site : public QWidget, public TDragControl {
public:
  // In the body, name means the constructor parameter, which has already been moved from; read the
  // member through this->name if it is ever needed here. The handlers bind the raw this pointer.
  Site(std::string name, Log& log, QWidget* parent)
      : QWidget(parent), TDragControl(this), name(std::move(name)), log_(log) {
    OnStartDrag = TStartDragEvent::Of<&Site::StartDrag>(this);
    OnDragOver = TDragOverEvent::Of<&Site::Over>(this);
    OnDragDrop = TDragDropEvent::Of<&Site::Drop>(this);
    OnEndDrag = TEndDragEvent::Of<&Site::End>(this);
  }

  const std::string name;
  bool accepts = true;
  bool immediate = false;
  // A value of -1 asks for the system's drag distance; a positive value replaces it for this
  // control.
  int threshold = -1;
  int deletions = 0;
  // Taken right after BeginDrag returns, so it is true for a drag that is still waiting for its
  // threshold.
  bool began = false;
  // The drag object the next drag takes; none makes the manager's own.
  bool countedObject = true;
  // Borrowed and never deleted here; when set it wins over countedObject.
  TDragObject* ownObject = nullptr;

protected:
  void mousePressEvent(QMouseEvent* /*event*/) override {
    BeginDrag(immediate, threshold);
    began = Dragging();
  }

private:
  // The object is handed back through the reference. Leaving it untouched, when both choices are
  // off, is what makes the manager create its own. A CountedDrag made here is not deleted by the
  // site: the tests check through the counter that the end of the drag frees it.
  void StartDrag(TDragControl* /*sender*/, TDragObject*& object) {
    log_.push_back(name + " start");
    if (ownObject)
      object = ownObject;
    else if (countedObject)
      object = new CountedDrag(this, deletions, log_);
  }
  // The same answer is given for enter, move and leave, and the line is written whether or not the
  // drag is accepted.
  void Over(TDragControl* /*sender*/, TDragObject* /*source*/, QPoint point, TDragState state, bool& accept) {
    log_.push_back(name + " " + Text(state) + " " + Text(point));
    accept = accepts;
  }
  void Drop(TDragControl* /*sender*/, TDragObject* /*source*/, QPoint point) {
    log_.push_back(name + " drop " + Text(point));
  }
  // The cast yields null for a null target too, so "none" covers a refused drop, a cancelled drag
  // and a release over no control.
  void End(TDragControl* /*sender*/, TDragControl* target, QPoint point) {
    const auto* site = dynamic_cast<Site*>(target);
    log_.push_back(name + " end " + (site ? site->name : std::string("none")) + " " + Text(point));
  }

  Log& log_;
};

// Two windows side by side on the screen: the left one holds A in its left half and nothing
// in its right half; the right one is filled by B, whose right half is a plain child.
class DragManager : public testing::Test {
protected:
  // On the screen A covers x 50 to 149, B covers 400 to 599 and the plain child 500 to 599. The
  // point (60, 30) in the left window is therefore (110, 80) on the screen. The windows must be
  // shown before any input is sent, because the helpers need their native window handles.
  void SetUp() override {
    left.setGeometry(50, 50, 200, 100);
    a = new Site("A", log, &left);
    a->setGeometry(0, 0, 100, 100);
    right.setGeometry(400, 50, 200, 100);
    b = new Site("B", log, &right);
    b->setGeometry(0, 0, 200, 100);
    inner = new QWidget(b);
    inner->setGeometry(100, 0, 100, 100);
    left.show();
    right.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&left));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&right));
  }
  // Escape goes first so that a drag still pending is cancelled; releasing the button first would
  // end it as a drop and call the handlers.
  void TearDown() override {
    // A failed test must not leave a drag, a held button or the capture to the next one.
    if (manager.DragSource()) QTest::keyClick(left.windowHandle(), Qt::Key_Escape);
    if (QGuiApplication::mouseButtons() != Qt::NoButton) QTest::mouseRelease(left.windowHandle(), Qt::LeftButton);
    TCaptureManager::Instance().ReleaseCapture();
  }

  // Takes a point in the window's coordinates and sends the event to the native window, so that Qt
  // itself picks the widget that receives it.
  static void Press(QWidget& window, QPoint point) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point);
  }
  static void Move(QWidget& window, QPoint point) { QTest::mouseMove(window.windowHandle(), point); }
  static void Release(QWidget& window, QPoint point) {
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point);
  }
  // Returns the bitmap shape as a marker for "no override cursor"; no test expects that shape from
  // a drag, so the two cannot be confused.
  static Qt::CursorShape Shape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
  }
  // Whether the drag is over: nothing pending, the mouse free and the pointer shape back.
  bool AllLetGo() const {
    return !manager.DragSource() && !manager.DragObject() && !TCaptureManager::Instance().GetCapture() &&
           !QGuiApplication::overrideCursor();
  }

  TDragManager& manager = TDragManager::Instance();
  // Declared before the windows and so destroyed after them: the sites they own as children hold a
  // reference to it.
  Log log;
  QWidget left;
  QWidget right;
  Site* a = nullptr;
  Site* b = nullptr;
  QWidget* inner = nullptr;
};

// The points are screen positions. For instance x 200 is 150 in the left window, past A's width of
// 100, and x 560 is 160 in B, inside its child.
TEST_F(DragManager, FindsTheRegisteredControlUnderThePointerInAnyWindow) {
  EXPECT_EQ(manager.FindTarget(QPoint(60, 60)), a);
  EXPECT_EQ(manager.FindTarget(QPoint(200, 60)), nullptr);  // the left window's own area
  EXPECT_EQ(manager.FindTarget(QPoint(410, 60)), b);
  EXPECT_EQ(manager.FindTarget(QPoint(560, 60)), b);  // through B's plain child
  EXPECT_EQ(manager.FindTarget(QPoint(300, 60)), nullptr);  // between the windows
  // A disabled plain child does not hide the registered control beneath it, but disabling the
  // registered control itself takes it out of the search.
  inner->setEnabled(false);
  EXPECT_EQ(manager.FindTarget(QPoint(560, 60)), b);
  b->setEnabled(false);
  EXPECT_EQ(manager.FindTarget(QPoint(410, 60)), nullptr);
}

// The distance is measured across and down separately, not as a sum: with a threshold of 3, a move
// of (2, 2) must not start the drag although it adds up to 4, while (-3, 0) must, since direction
// does not matter.
TEST_F(DragManager, StartsOnlyOnceThePointerHasMovedTheThreshold) {
  const int system = QApplication::startDragDistance();
  struct Row {
    const char* name;
    int threshold;
    QPoint moveBy;
    bool starts;
  };
  const Row rows[] = {
      {"system distance less one across", -1, {system - 1, 0}, false},
      {"system distance across", -1, {system, 0}, true},
      {"system distance down", -1, {0, system}, true},
      {"own threshold less one each way", 3, {2, 2}, false},
      {"own threshold down", 3, {0, 3}, true},
      {"own threshold backwards", 3, {-3, 0}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    a->threshold = row.threshold;
    Press(left, {30, 30});
    // The press alone makes the drag pending and takes the capture; only DragStarted and the
    // override cursor wait for the threshold.
    ASSERT_TRUE(a->began);
    EXPECT_FALSE(manager.DragStarted());
    EXPECT_EQ(TCaptureManager::Instance().GetCapture(), a);
    Move(left, QPoint(30, 30) + row.moveBy);
    EXPECT_EQ(manager.DragStarted(), row.starts);
    EXPECT_EQ(QGuiApplication::overrideCursor() != nullptr, row.starts);
    // Escape has to end a pending drag as well as a started one, so the same check follows in both
    // cases.
    QTest::keyClick(left.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(AllLetGo());
    // Sent after the cancel, this release must add nothing to the log compared below.
    Release(left, QPoint(30, 30) + row.moveBy);
    // A sits at the left window's origin, so its own coordinates equal the window's.
    const std::string end = "A end none " + Text(QPoint(30, 30) + row.moveBy);
    const Log started{"A start", "A enter " + Text(QPoint(30, 30) + row.moveBy),
                      "A move " + Text(QPoint(30, 30) + row.moveBy),
                      "A leave " + Text(QPoint(30, 30) + row.moveBy), "finished cancelled", end};
    // A drag that never started sends no enter, move or leave, yet its object is still finished
    // and the source still hears the end.
    const Log pending{"A start", "finished cancelled", end};
    EXPECT_EQ(log, row.starts ? started : pending);
  }
  EXPECT_EQ(a->deletions, static_cast<int>(std::size(rows)));
}

// The move of 2 across and 1 down stays below the system distance. Letting go is not a cancel, so
// "finished" carries neither "accepted" nor "cancelled".
TEST_F(DragManager, AReleaseBeforeTheThresholdEndsWithNoTarget) {
  Press(left, {30, 30});
  Move(left, {32, 31});
  Release(left, {32, 31});
  EXPECT_EQ(log, (Log{"A start", "finished", "A end none 32,31"}));
  EXPECT_TRUE(AllLetGo());
  EXPECT_EQ(a->deletions, 1);
}

// No mouse move is sent, so both the enter and the move come from the press itself. The test stops
// in mid-drag and leaves the cancelling to TearDown.
TEST_F(DragManager, AnImmediateDragEntersTheControlUnderThePressAtOnce) {
  a->immediate = true;
  Press(left, {30, 30});
  EXPECT_TRUE(manager.DragStarted());
  EXPECT_EQ(log, (Log{"A start", "A enter 30,30", "A move 30,30"}));
  EXPECT_EQ(Shape(), Qt::DragMoveCursor);
}

TEST_F(DragManager, CrossesWindowsWithEnterMoveAndLeaveAndDropsWhereAccepted) {
  Press(left, {30, 30});
  Move(left, {60, 30});
  EXPECT_EQ(Shape(), Qt::DragMoveCursor);
  Move(left, {150, 30});  // the left window's own area: no control
  EXPECT_EQ(Shape(), Qt::ForbiddenCursor);
  Move(right, {50, 30});
  EXPECT_EQ(Shape(), Qt::DragMoveCursor);
  Move(right, {150, 40});  // B's plain child
  // The child is not a target of its own: B stays the target, the point is in B's coordinates, and
  // the log shows no second enter. DragPos is the same spot on the screen: 400 + 150 and 50 + 40.
  EXPECT_EQ(manager.DragObject()->DragTarget(), b);
  EXPECT_EQ(manager.DragObject()->DragTargetPos(), QPoint(150, 40));
  EXPECT_EQ(manager.DragObject()->DragPos(), QPoint(550, 90));
  Release(right, {150, 40});
  // The leave comes before the drop, at the same point, so a control can clear its drag feedback
  // before it handles the data.
  EXPECT_EQ(log, (Log{"A start", "A enter 60,30", "A move 60,30", "A leave 150,30", "B enter 50,30", "B move 50,30",
                      "B move 150,40", "B leave 150,40", "B drop 150,40", "finished accepted", "A end B 150,40"}));
  EXPECT_TRUE(AllLetGo());
  EXPECT_EQ(a->deletions, 1);
}

TEST_F(DragManager, AReleaseAwayFromTheLastMoveIsFollowedThereFirst) {
  Press(left, {30, 30});
  Move(left, {60, 30});
  // The point (20, 20) in the right window is (420, 70) on the screen, which is (370, 20) for A,
  // whose origin is at (50, 50).
  Release(right, {20, 20});
  // A hears the drag leave at the release point, given in its own coordinates.
  EXPECT_EQ(log, (Log{"A start", "A enter 60,30", "A move 60,30", "A leave 370,20", "B enter 20,20", "B move 20,20",
                      "B leave 20,20", "B drop 20,20", "finished accepted", "A end B 20,20"}));
}

// A refusing control hears enter, move and leave but no drop, and the end point falls back to the
// source's coordinates: 50 + 350 gives 400.
TEST_F(DragManager, ARefusedDropEndsWithNoTargetInTheSourcesCoordinates) {
  b->accepts = false;
  Press(left, {30, 30});
  Move(right, {50, 30});
  EXPECT_EQ(Shape(), Qt::ForbiddenCursor);
  Release(right, {50, 30});
  // The right window lies 350 pixels right of the left one.
  EXPECT_EQ(log, (Log{"A start", "B enter 50,30", "B move 50,30", "B leave 50,30", "finished", "A end none 400,30"}));
  EXPECT_TRUE(AllLetGo());
  EXPECT_EQ(a->deletions, 1);
}

TEST_F(DragManager, EscapeCancelsAndIsNotPassedOn) {
  QWidget focus(&right);
  focus.setFocusPolicy(Qt::StrongFocus);
  focus.setGeometry(0, 90, 10, 10);
  focus.show();
  right.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&right));
  focus.setFocus();
  bool heard = false;
  struct Listener : QObject {
    bool& heard;
    explicit Listener(bool& heard) : heard(heard) {}
    // Returning false lets the event go on to the widget, so the filter only observes.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) heard = true;
      return false;
    }
  } listener(heard);
  // The filter sits on the focused widget, where a key press would arrive if the manager let it
  // through.
  focus.installEventFilter(&listener);

  Press(left, {30, 30});
  Move(right, {50, 30});
  QTest::keyClick(right.windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(log, (Log{"A start", "B enter 50,30", "B move 50,30", "B leave 50,30", "finished cancelled",
                      "A end none 400,30"}));
  EXPECT_FALSE(heard);
  EXPECT_TRUE(AllLetGo());
  // The button is still down after the cancel; its release must not produce a drop, so the log
  // stays at six lines.
  Release(right, {50, 30});
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(a->deletions, 1);
  QTest::keyClick(right.windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(heard);  // without a drag the key is the window's again
}

TEST_F(DragManager, ALostCaptureCancels) {
  struct Row {
    const char* name;
    void (*loseIt)(QWidget& other);
  };
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer in
  // Row.
  const Row rows[] = {
      {"another widget takes the mouse", [](QWidget& other) { TCaptureManager::Instance().SetCapture(&other); }},
      {"a pop-up opens",
       [](QWidget& other) {
         // Changing the window flags hides a widget in Qt, so it has to be shown again to open as
         // a pop-up.
         other.setWindowFlags(Qt::Popup);
         other.resize(20, 20);
         other.show();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    QWidget other(&left);
    other.show();
    Press(left, {30, 30});
    Move(right, {50, 30});
    row.loseIt(other);
    EXPECT_EQ(log, (Log{"A start", "B enter 50,30", "B move 50,30", "B leave 50,30", "finished cancelled",
                        "A end none 400,30"}));
    // AllLetGo would not do here: in the first row the other widget rightly holds the capture.
    EXPECT_FALSE(manager.DragSource());
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    Release(right, {50, 30});
    EXPECT_EQ(log.size(), 6u);
    // Gives back the capture taken by the other widget before that widget is destroyed and the
    // next row begins.
    TCaptureManager::Instance().ReleaseCapture();
  }
  EXPECT_EQ(a->deletions, 2);
}

// The target still hears its leave and the object is finished as cancelled, but there is no "A
// end" line because the source that would hear it is gone.
TEST_F(DragManager, ASourceThatGoesMidDragEndsItQuietly) {
  Press(left, {30, 30});
  Move(right, {50, 30});
  delete a;
  a = nullptr;
  EXPECT_EQ(log, (Log{"A start", "B enter 50,30", "B move 50,30", "B leave 50,30", "finished cancelled"}));
  EXPECT_TRUE(AllLetGo());
  Release(right, {50, 30});
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(DragManager, ATargetThatGoesIsNoLongerTold) {
  Press(left, {30, 30});
  Move(right, {50, 30});
  // B is the current target at this moment, yet no "B leave" follows. The drag itself goes on, and
  // A then takes the drop as its own target.
  delete b;
  b = nullptr;
  Move(left, {60, 30});
  Release(left, {60, 30});
  EXPECT_EQ(log, (Log{"A start", "B enter 50,30", "B move 50,30", "A enter 60,30", "A move 60,30", "A leave 60,30",
                      "A drop 60,30", "finished accepted", "A end A 60,30"}));
  EXPECT_EQ(a->deletions, 1);
}

TEST_F(DragManager, ADropTargetThatGoesInItsDropHandlerEndsWithNoTarget) {
  // The context is the address of the fixture's pointer, not the site, so the handler can delete B
  // and clear the pointer in one go. It replaces B's logging handler, hence no "B drop" line.
  b->OnDragDrop = TDragControl::TDragDropEvent(&b, [](void* self, TDragControl*, TDragObject*, QPoint) {
    auto** site = static_cast<Site**>(self);
    delete *site;
    *site = nullptr;
  });
  Press(left, {30, 30});
  Move(right, {50, 30});
  Release(right, {50, 30});
  // Acceptance was settled before the drop handler ran, so the object still finishes as accepted.
  // The target is reported as none, but the point stays in B's coordinates: 50,30 and not 400,30.
  EXPECT_EQ(log, (Log{"A start", "B enter 50,30", "B move 50,30", "B leave 50,30", "finished accepted",
                      "A end none 50,30"}));
  EXPECT_EQ(a->deletions, 1);
}

TEST_F(DragManager, WithoutItsOwnObjectTheControlIsDraggedWithItsDragCursor) {
  a->countedObject = false;
  a->DragCursor = crMultiDrag;
  Press(left, {30, 30});
  // The site's start handler left the object unset, so this is the one the manager made around A.
  auto* object = dynamic_cast<TDragControlObjectEx*>(manager.DragObject());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Control(), a);
  Move(right, {50, 30});
  EXPECT_EQ(Shape(), Qt::DragCopyCursor);
  // Changing the answer has no effect by itself; the control is asked again at the next move,
  // which is why the pointer moves to 60.
  b->accepts = false;
  Move(right, {60, 30});
  EXPECT_EQ(Shape(), Qt::ForbiddenCursor);
  Release(right, {60, 30});
  EXPECT_EQ(log.back(), "A end none 410,30");
  EXPECT_TRUE(AllLetGo());
}

TEST_F(DragManager, AnObjectThatIsNotAutoFreedStaysItsMakers) {
  // Lives on the stack, so the manager must not delete it. It is read after the release to show
  // that it survived with its result and target in place.
  TDragObject own;
  a->ownObject = &own;
  Press(left, {30, 30});
  Move(right, {50, 30});
  EXPECT_EQ(manager.DragObject(), &own);
  Release(right, {50, 30});
  EXPECT_TRUE(own.Dropped());
  EXPECT_FALSE(own.Cancelling());
  EXPECT_EQ(own.DragTarget(), b);
  // The plain object's end is its own: the control hears no end-drag.
  EXPECT_EQ(log.back(), "B drop 50,30");
}

TEST_F(DragManager, OneDragAtATime) {
  Press(left, {30, 30});
  // The second request is refused although it asks for an immediate start, and the pending drag of
  // A is left as it was.
  EXPECT_FALSE(manager.BeginDrag(b, true, -1));
  EXPECT_FALSE(b->Dragging());
  EXPECT_TRUE(a->Dragging());
  EXPECT_EQ(manager.DragSource(), a);
}

TEST_F(DragManager, AThrowingHandlerRefusesAndTheDragStillEnds) {
  // The handler throws before it can answer, and the manager counts that as a refusal. The release
  // then ends as an ordinary refused drop, not a cancel, and no exception reaches the test.
  b->OnDragOver = TDragControl::TDragOverEvent(nullptr, [](void*, TDragControl*, TDragObject*, QPoint, TDragState,
                                                           bool&) { throw std::runtime_error("broken target"); });
  Press(left, {30, 30});
  Move(right, {50, 30});
  EXPECT_EQ(Shape(), Qt::ForbiddenCursor);
  Release(right, {50, 30});
  EXPECT_EQ(log, (Log{"A start", "finished", "A end none 400,30"}));
  EXPECT_TRUE(AllLetGo());
}

}  // namespace
}  // namespace qm
