// Tests of the mouse helpers on the desktop side, driven by the manual test clock: click series
// timed by the desktop's double-click settings, and window-bound timers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include <memory>
#include <vector>

#include "editor/control/CastWinTimer.h"
#include "editor/control/ClickAnalyzer.h"
#include "editor/window/DesktopMouseSystem.h"
#include "editor/window/ObjectTimerWindow.h"
#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"

namespace qm {
namespace {

// Drives the mouse helpers with a clock that moves only when told to, so limits can be hit to the
// millisecond. Clicks go through an analyzer that takes its time and distance limits from Qt's
// style hints and returns the click's place in its series, starting at 0. The second test routes a
// window's WM_TIMER messages into a timer and follows it through disabling and the loss of its
// window.
TEST(ClickSeriesOnDesktop, ClicksCountByTheDesktopsTimeAndDistance) {
  TManualTickClock clock(1000);
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
  const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  TDesktopMouseSystem system;
  TClickAnalyzer analyzer(system);
  analyzer.SetMaxCount(2);
  EXPECT_EQ(analyzer.TimeLimit(), 400u);

  std::vector<int32_t> results;
  results.push_back(analyzer.Click(100, 100));
  // Exactly 400 ms and exactly the allowed distance still continue the series, so the result is 1.
  clock.Advance(400);
  results.push_back(analyzer.Click(100 + distance, 100));
  clock.Advance(100);
  results.push_back(analyzer.Click(100 + distance, 100 - distance));
  clock.Advance(100);
  // Near and soon enough, but the previous click already reached the maximum of 2, so a new series
  // starts at 0.
  results.push_back(analyzer.Click(100, 100));
  // One millisecond over the limit breaks the series. The last click is in time but too far away,
  // and gives 0 as well.
  clock.Advance(401);
  results.push_back(analyzer.Click(100, 100));
  clock.Advance(10);
  results.push_back(analyzer.Click(101 + 2 * distance, 100));
  EXPECT_EQ(results, (std::vector<int32_t>{0, 1, 2, 0, 0, 0}));
}

struct TTimerCount : TObject {
  void Fired(TObject*) { ++count; }
  int count = 0;
};

TEST(CastWinTimerOnAWindow, RunsOnTheWindowsTimerMessagesUntilDisabled) {
  TManualTickClock clock(0);
  TCastWinTimer* timerInUse = nullptr;
  auto window = std::make_unique<THiddenWindow>([&](TMessage& m) {
    // The window is created before the timer, so the pointer stays null until the timer exists.
    if (m.Msg == WM_TIMER && timerInUse) timerInUse->HandleTimer(static_cast<uint32_t>(m.WParam));
  });
  TObjectTimerWindow timerWindow(window.get());
  TCastWinTimer timer(100);
  timerInUse = &timer;
  TTimerCount count;
  timer.OnTimer = TNotifyEvent::Of<&TTimerCount::Fired>(&count);
  timer.SetInterval(20);
  timer.SetWindow(&timerWindow);
  timer.SetEnabled(true);
  clock.Advance(100);
  // An interval of 20 ms fits five times into the 100 ms.
  EXPECT_EQ(count.count, 5);
  timer.SetEnabled(false);
  clock.Advance(100);
  EXPECT_EQ(count.count, 5);

  timer.SetEnabled(true);
  // The window goes while the timer is still enabled, so the count must stay at 5 without a call
  // to SetEnabled(false).
  window.reset();
  clock.Advance(100);
  EXPECT_EQ(count.count, 5) << "the window's timers went with it";
  timer.SetInterval(30);  // a window that is gone is left alone
}

}  // namespace
}  // namespace qm
