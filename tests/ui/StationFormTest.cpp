/*
 * Runs the station form against real Qt windows: which tool forms it lists, how a toolbar it makes
 * is set up and dragged, who receives broadcasts and activation messages, how a press on a blocked
 * window raises the modal one, and how aligned controls share out a rectangle. The listening
 * classes record messages in a public vector that the tests read afterwards, clearing it first
 * when earlier traffic must not count. Activation is asynchronous, so it is awaited through the
 * event loop instead of being read at once. The layout tests call a static method and need no
 * station.
 */
#include "ui/StationForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "tests/gui/RunLoopUntil.h"
#include "platform/gui/DragManager.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/ToolForm.h"

namespace qm {
namespace {

// A tool form that writes down the messages it hears.
class TListeningToolForm : public TToolForm {
public:
  using TToolForm::TToolForm;
  std::vector<TMessage> heard;

protected:
  // The base WndProc is not called, so a message is recorded and goes no further.
  void WndProc(TMessage& message) override { heard.push_back(message); }
};

// The same recorder for the station, so that one test can compare what the station heard with what
// its tool forms heard.
class TListeningStation : public TStationForm {
public:
  std::vector<TMessage> heard;

protected:
  void WndProc(TMessage& message) override { heard.push_back(message); }
};

// Keeps the WParam of each WM_NCACTIVATE in order of arrival, so other recorded messages do not
// disturb the comparison. Gaining and then losing activation gives {1, 0}; no such message gives
// an empty list.
std::vector<WPARAM> ActivationsHeard(const std::vector<TMessage>& heard) {
  std::vector<WPARAM> flags;
  for (const TMessage& message : heard)
    if (message.Msg == WM_NCACTIVATE) flags.push_back(message.WParam);
  return flags;
}

// The window system may grant the request later, so the event loop runs until Qt names this window
// as the active one. Callers assert the result, because what they check next depends on which
// window is active.
bool Activate(QWidget* window) {
  window->activateWindow();
  return test::RunLoopUntil([&] { return QApplication::activeWindow() == window; });
}

TEST(StationForm, ToolFormsJoinTheStationOnlyWhileBothExist) {
  // Made before there is a station, so it must stay out of the list even once the station exists.
  // It has no owner and is deleted by hand at the end.
  auto* early = MakeForm<TListeningToolForm>();
  auto station = std::unique_ptr<TListeningStation>(MakeForm<TListeningStation>());
  EXPECT_EQ(StationForm(), station.get());
  EXPECT_EQ(GetStationHandle(), station.get());
  auto* first = MakeForm<TListeningToolForm>();
  auto* second = MakeForm<TListeningToolForm>(station.get());
  // The form already joined when it was made, as its place before the second one shows;
  // registering it again must not list it twice.
  RegisterToolForm(first);
  EXPECT_EQ(station->ToolForms(), std::vector<TToolForm*>({first, second}));
  delete first;
  EXPECT_EQ(station->ToolForms(), std::vector<TToolForm*>({second}));
  // Freed by its owner, the station, the other one goes out of the list on the way.
  station.reset();
  // Once the station is destroyed, the global accessors must answer null and inactive and hold on
  // to no old pointer.
  EXPECT_EQ(StationForm(), nullptr);
  EXPECT_FALSE(IsStationActive());
  delete early;
}

TEST(StationForm, AToolbarItMakesIsHiddenBorderlessAndDraggedByAnyPressThatReachesIt) {
  auto station = std::unique_ptr<TStationForm>(MakeForm<TStationForm>());
  TCustomNeoToolBar* toolBar = station->AddToolBar("検索");
  EXPECT_EQ(toolBar->Caption(), "検索");
  EXPECT_TRUE(toolBar->isHidden());
  EXPECT_EQ(toolBar->EdgeBorders(), 0);
  EXPECT_EQ(toolBar->DragMode(), TDragMode::Automatic);
  EXPECT_EQ(toolBar->DragKind, TDragKind::Dock);
  EXPECT_EQ(station->ToolBars(), std::vector<TCustomNeoToolBar*>{toolBar});

  // A press on a separator reaches the toolbar, which starts its drag.
  auto* separator = new TNeoToolButton;
  separator->SetStyle(TToolButtonStyle::Separator);
  toolBar->AddButton(separator);
  toolBar->show();
  station->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(station.get()));
  // The press goes to the native window in station coordinates, so Qt's own hit testing picks the
  // receiver. Sending it straight to the toolbar would not show that a separator lets it through.
  QTest::mousePress(station->windowHandle(), Qt::LeftButton, {}, separator->mapTo(station.get(), QPoint(3, 3)));
  EXPECT_EQ(TDragManager::Instance().DragSource(), static_cast<TDragControl*>(toolBar));
  // The drag manager is one shared instance, so Escape and the release are sent while the toolbar
  // it was given still exists.
  QTest::keyClick(station->windowHandle(), Qt::Key_Escape);
  QTest::mouseRelease(station->windowHandle(), Qt::LeftButton, {}, separator->mapTo(station.get(), QPoint(3, 3)));
}

TEST(StationForm, AFloatingToolFormIsAToolWindowTransientForTheStation) {
  std::unique_ptr<TStationForm> station(MakeForm<TStationForm>());
  // A widget has no window handle until its native window is created, and the transient parent
  // below is compared with the station's handle.
  station->show();
  auto* tool = MakeForm<TToolForm>(station.get());
  tool->show();
  EXPECT_TRUE(tool->Floating());
  EXPECT_EQ(tool->windowType(), Qt::Tool);
  ASSERT_NE(tool->windowHandle(), nullptr);
  EXPECT_EQ(tool->windowHandle()->transientParent(), station->windowHandle());
  EXPECT_TRUE(IsStationWindow(tool));
  EXPECT_TRUE(IsStationWindow(station.get()));
  // A top-level window of the same application with no tie to the station, which is the case that
  // must answer false.
  QWidget outside;
  EXPECT_FALSE(IsStationWindow(&outside));
}

TEST(StationForm, ABroadcastReachesTheStationAndItsCreatedToolFormsButNotMDIChildren) {
  std::unique_ptr<TListeningStation> station(MakeForm<TListeningStation>());
  auto* area = new QMdiArea(station.get());
  station->show();
  auto* floating = MakeForm<TListeningToolForm>(station.get());
  floating->show();
  // Listed like the others but without a created window, so the broadcast has to pass it over.
  auto* neverShown = MakeForm<TListeningToolForm>(station.get());
  auto* child = MakeForm<TListeningToolForm>(station.get(), station.get());
  area->addSubWindow(child)->show();
  // The count of 3 below confirms that the child is listed, so its silence comes from being an MDI
  // child and not from being unknown to the station.
  RegisterToolForm(child);
  ASSERT_EQ(station->ToolForms().size(), 3u);
  BroadcastToStation(WM_USER + 5, 7, -1);
  // Nothing was cleared since the station was made, so a count of one also says that showing the
  // windows put no message through WndProc.
  ASSERT_EQ(station->heard.size(), 1u);
  EXPECT_EQ(station->heard[0].Msg, WM_USER + 5u);
  ASSERT_EQ(floating->heard.size(), 1u);
  EXPECT_EQ(floating->heard[0].WParam, 7u);
  EXPECT_EQ(floating->heard[0].LParam, -1);
  EXPECT_TRUE(neverShown->heard.empty());
  EXPECT_TRUE(child->heard.empty());
}

TEST(StationForm, TheSharedActiveStateChangesOnlyBetweenTheStationAndOtherWindows) {
  std::unique_ptr<TListeningStation> station(MakeForm<TListeningStation>());
  station->show();
  auto* tool = MakeForm<TListeningToolForm>(station.get());
  tool->show();
  QWidget outside;
  outside.show();
  // Starts from a window outside the station and then drops what was heard so far, so both
  // recordings begin in a known inactive state.
  ASSERT_TRUE(Activate(&outside));
  station->heard.clear();
  tool->heard.clear();

  ASSERT_TRUE(Activate(station.get()));
  EXPECT_TRUE(IsStationActive());
  ASSERT_TRUE(Activate(tool));
  EXPECT_TRUE(IsStationActive());
  ASSERT_TRUE(Activate(&outside));
  EXPECT_FALSE(IsStationActive());
  // One round for becoming active, none for moving to the tool form, one for leaving.
  EXPECT_EQ(ActivationsHeard(station->heard), std::vector<WPARAM>({1, 0}));
  // The tool form hears the same two rounds as the station, although it became the active window
  // only in the second step: the state belongs to the group, not to one window.
  EXPECT_EQ(ActivationsHeard(tool->heard), std::vector<WPARAM>({1, 0}));
}

TEST(StationForm, APressOnAWindowBlockedByAModalOneBringsTheModalWindowForward) {
  std::unique_ptr<TStationForm> station(MakeForm<TStationForm>());
  station->show();
  QWidget outside;
  outside.show();
  QDialog dialog(station.get());
  // Window modality blocks the dialog's parent but not unrelated windows, so a press on the
  // outside window must give false. Application modality would block both.
  dialog.setWindowModality(Qt::WindowModal);
  dialog.show();
  // Puts another window in front of the dialog; with the dialog already active the call for the
  // station would have nothing to do.
  ASSERT_TRUE(Activate(&outside));
  EXPECT_FALSE(BringModalForwardOnPress(&outside));
  EXPECT_TRUE(BringModalForwardOnPress(station.get()));
  EXPECT_TRUE(test::RunLoopUntil([&] { return QApplication::activeWindow() == &dialog; }));
  // Already in front: nothing more to do.
  EXPECT_FALSE(BringModalForwardOnPress(station.get()));
}

// A bar that wraps: wide enough, it needs one row of 20 pixels, else two.
class TWrappingBar : public QWidget {
public:
  explicit TWrappingBar(QWidget* parent) : QWidget(parent) {}

protected:
  // The inner resize raises a second event with the same width, for which the height already
  // matches, so the recursion ends there. At 80 wide a height of 20 becomes 40; at 200 wide it
  // stays 20.
  void resizeEvent(QResizeEvent* event) override {
    const int rows = event->size().width() >= 100 ? 1 : 2;
    if (height() != rows * 20) resize(width(), rows * 20);
  }
};

TEST(StationForm, AlignControlsInOrderGivesEachControlItsSideInListOrder) {
  struct Row {
    const char* name;
    TAlign align;
    QRect rect;
    // For "left" each bar is offered the full height of 100, but the wrapping bar is 120 wide,
    // needs one row and goes back to 20 high. It still takes its whole width, so the rest starts
    // at 5 + 30 + 40 + 120 = 195.
    std::vector<QRect> expected;  // first bar, second bar, third bar
    // What the passed rectangle must have become: for "top" the bars take 10 + 15 + 20 = 45 of the
    // 100, leaving 55 from y 45.
    QRect rest;
  };
  // The bars start at 30 x 10, 40 x 15, and a wrapping bar at 120 x 20.
  const std::vector<Row> rows = {
      {"top", TAlign::Top, QRect(0, 0, 200, 100),
       {QRect(0, 0, 200, 10), QRect(0, 10, 200, 15), QRect(0, 25, 200, 20)}, QRect(0, 45, 200, 55)},
      {"bottom", TAlign::Bottom, QRect(0, 0, 200, 100),
       {QRect(0, 90, 200, 10), QRect(0, 75, 200, 15), QRect(0, 55, 200, 20)}, QRect(0, 0, 200, 55)},
      {"left", TAlign::Left, QRect(5, 5, 300, 100),
       {QRect(5, 5, 30, 100), QRect(35, 5, 40, 100), QRect(75, 5, 120, 20)}, QRect(195, 5, 110, 100)},
      {"right", TAlign::Right, QRect(0, 0, 300, 100),
       {QRect(270, 0, 30, 100), QRect(230, 0, 40, 100), QRect(110, 0, 120, 20)}, QRect(0, 0, 110, 100)},
      // Too narrow for one row, the wrapping bar takes 40 and the rest starts below that.
      {"top, auto-size grows", TAlign::Top, QRect(0, 0, 80, 100),
       {QRect(0, 0, 80, 10), QRect(0, 10, 80, 15), QRect(0, 25, 80, 40)}, QRect(0, 65, 80, 35)},
      {"bottom, auto-size grows", TAlign::Bottom, QRect(0, 0, 80, 100),
       {QRect(0, 90, 80, 10), QRect(0, 75, 80, 15), QRect(0, 55, 80, 40)}, QRect(0, 0, 80, 35)},
      {"none moves nothing", TAlign::None, QRect(0, 0, 200, 100),
       {QRect(1, 2, 30, 10), QRect(1, 2, 40, 15), QRect(1, 2, 120, 20)}, QRect(0, 0, 200, 100)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget form;
    form.resize(400, 300);
    auto* first = new QWidget(&form);
    auto* second = new QWidget(&form);
    auto* wrapping = new TWrappingBar(&form);
    first->setGeometry(1, 2, 30, 10);
    second->setGeometry(1, 2, 40, 15);
    wrapping->setGeometry(1, 2, 120, 20);
    // Qt holds back resize events for widgets not yet shown. The wrapping bar has to get them
    // during the alignment call to correct its height in time.
    form.show();
    // The call shrinks the rectangle it is given, so it works on a copy of the constant table row.
    QRect rect = row.rect;
    TStationForm::AlignControlsInOrder(rect, row.align,
                                       {{first, row.align}, {second, row.align}, {wrapping, row.align}});
    EXPECT_EQ(first->geometry(), row.expected[0]);
    EXPECT_EQ(second->geometry(), row.expected[1]);
    EXPECT_EQ(wrapping->geometry(), row.expected[2]);
    EXPECT_EQ(rect, row.rest);
  }
}

TEST(StationForm, AlignControlsInOrderSkipsHiddenControlsAndOtherAlignments) {
  QWidget form;
  form.resize(400, 300);
  auto* hidden = new QWidget(&form);
  auto* left = new QWidget(&form);
  auto* top = new QWidget(&form);
  hidden->setGeometry(0, 0, 30, 10);
  left->setGeometry(0, 0, 25, 10);
  top->setGeometry(0, 0, 30, 12);
  form.show();
  // The hidden control comes first in the list with a matching side, yet it must not use up its 10
  // pixels: the visible top control still starts at y 0.
  hidden->hide();
  QRect rect(0, 0, 200, 100);
  TStationForm::AlignControlsInOrder(rect, TAlign::Top, {{hidden, TAlign::Top}, {left, TAlign::Left}, {top, TAlign::Top}});
  EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 12));
  EXPECT_EQ(left->geometry(), QRect(0, 0, 25, 10));
  EXPECT_EQ(rect, QRect(0, 12, 200, 88));
  // The second pass carries on with what the first one left: the left control gets y 12 and height
  // 88, and the rest is 200 - 25 = 175 wide from x 25.
  TStationForm::AlignControlsInOrder(rect, TAlign::Left, {{hidden, TAlign::Top}, {left, TAlign::Left}, {top, TAlign::Top}});
  EXPECT_EQ(left->geometry(), QRect(0, 12, 25, 88));
  EXPECT_EQ(rect, QRect(25, 12, 175, 88));
}

}  // namespace
}  // namespace qm
