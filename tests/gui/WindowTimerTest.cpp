/*
 * Checks window timers by the WM_TIMER messages that a hidden window receives. Most tests move a
 * manual clock, so the times in the log are exact and nothing waits; the last one uses real time
 * and an event loop.
 */
#include "platform/gui/WindowTimer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"

namespace qm {
namespace {

// Each timer message as (id, the clock when it came).
struct TimerLog {
  std::vector<std::pair<uint32_t, uint32_t>> ticks;
  // The lambda holds this object's address, so a TimerLog must stay where it was built.
  THiddenWindow window{[this](TMessage& m) {
    if (m.Msg == WM_TIMER) ticks.emplace_back(static_cast<uint32_t>(m.WParam), GetTickCount());
  }};
};

using Ticks = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(WindowTimer, ATimerFiresAtEachIntervalOfTheClock) {
  TManualTickClock clock(1000);
  TimerLog log;
  ASSERT_TRUE(SetTimer(&log.window, 7, 100));
  clock.Advance(350);
  EXPECT_EQ(log.ticks, (Ticks{{7, 1100}, {7, 1200}, {7, 1300}}));
  EXPECT_EQ(GetTickCount(), 1350u);
}

TEST(WindowTimer, TimersOfOneReceiverFireInTheOrderTheyFallDue) {
  TManualTickClock clock(0);
  TimerLog log;
  SetTimer(&log.window, 1, 30);
  SetTimer(&log.window, 2, 20);
  // The intervals meet at 60, where id 1 is expected ahead of id 2.
  clock.Advance(60);
  EXPECT_EQ(log.ticks, (Ticks{{2, 20}, {1, 30}, {2, 40}, {1, 60}, {2, 60}}));
}

TEST(WindowTimer, SettingAnIdAgainRestartsItAndKillingStopsIt) {
  TManualTickClock clock(0);
  TimerLog log;
  SetTimer(&log.window, 1, 100);
  clock.Advance(50);
  // Restarting at 50 moves the due time from 100 to 150, so nothing has come by 140.
  SetTimer(&log.window, 1, 100);
  clock.Advance(90);
  EXPECT_TRUE(log.ticks.empty());
  clock.Advance(10);
  EXPECT_EQ(log.ticks, (Ticks{{1, 150}}));
  EXPECT_TRUE(KillTimer(&log.window, 1));
  EXPECT_FALSE(KillTimer(&log.window, 1));
  EXPECT_FALSE(HasTimer(&log.window, 1));
  clock.Advance(500);
  EXPECT_EQ(log.ticks.size(), 1u);
}

TEST(WindowTimer, AHandlerMayKillItsOwnTimer) {
  TManualTickClock clock(0);
  int fired = 0;
  THiddenWindow window;
  window.SetWndProc([&](TMessage& m) {
    if (m.Msg != WM_TIMER) return;
    // The kill happens inside the delivery at 20, and the rest of the same Advance must bring no
    // further tick.
    if (++fired == 2) KillTimer(&window, 3);
  });
  SetTimer(&window, 3, 10);
  clock.Advance(100);
  EXPECT_EQ(fired, 2);
}

TEST(WindowTimer, IntervalsBelowTenMillisecondsCountAsTen) {
  TManualTickClock clock(0);
  TimerLog log;
  // Taken as 10, an interval of 1 gives ten ticks in 100 ms, not a hundred.
  SetTimer(&log.window, 1, 1);
  clock.Advance(100);
  EXPECT_EQ(log.ticks.size(), 10u);
}

TEST(WindowTimer, ADeletedReceiverTakesItsTimersWithIt) {
  TManualTickClock clock(0);
  auto log = std::make_unique<TimerLog>();
  // After the reset this address serves only as a key for the lookup.
  QObject* receiver = &log->window;
  SetTimer(receiver, 1, 10);
  log.reset();
  EXPECT_FALSE(HasTimer(receiver, 1));
  clock.Advance(100);
}

TEST(WindowTimer, RealTimersDeliverThroughTheEventLoop) {
  TimerLog log;
  QEventLoop loop;
  // Replaces the logging procedure, so the first tick ends the loop.
  log.window.SetWndProc([&](TMessage& m) {
    if (m.Msg == WM_TIMER) loop.quit();
  });
  SetTimer(&log.window, 9, 10);
  // Bounded: a timer that never comes fails the test instead of hanging it.
  bool timedOut = false;
  QTimer::singleShot(10000, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  loop.exec();
  EXPECT_FALSE(timedOut);
  // Timers repeat, so this one is still set after its first tick.
  EXPECT_TRUE(KillTimer(&log.window, 9));
}

}  // namespace
}  // namespace qm
