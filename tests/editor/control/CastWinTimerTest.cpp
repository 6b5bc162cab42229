// Tests of the window-bound timer: when it arms and kills its window's timer, and whose timer
// messages it takes.
#include "editor/control/CastWinTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Writes each call as "set 100 5" or "kill 100".
class TTimerWindowDouble : public TTimerWindow {
public:
  void SetTimer(uint32_t id, uint32_t intervalMs) override {
    calls.push_back("set " + std::to_string(id) + " " + std::to_string(intervalMs));
  }
  void KillTimer(uint32_t id) override { calls.push_back("kill " + std::to_string(id)); }
  std::vector<std::string> calls;
};

using TCalls = std::vector<std::string>;

// Derives from TObject and has the signature of a notify event, so its method can be bound to
// OnTimer.
struct TTimerCount : TObject {
  void Fired(TObject* sender) {
    ++count;
    lastSender = sender;
  }
  int count = 0;
  TObject* lastSender = nullptr;
};

TEST(CastWinTimer, ChangesArmAndKillTheWindowsTimer) {
  TTimerWindowDouble window;
  TCastWinTimer timer(100);
  timer.SetInterval(5);
  timer.SetEnabled(true);
  EXPECT_TRUE(window.calls.empty()) << "no window yet";
  // The interval and the enabled state set earlier are applied here, which gives the first "set
  // 100 5".
  timer.SetWindow(&window);
  // An equal interval adds no call. The change to 1 below sets the timer again without a kill
  // before it.
  timer.SetInterval(5);
  timer.SetInterval(1);
  timer.SetEnabled(false);
  // A changed interval on a disabled timer sends a kill again, hence two kills in a row in the
  // expected list.
  timer.SetInterval(7);
  timer.SetEnabled(true);
  // An interval of 0 counts as off, even though the timer is still enabled.
  timer.SetInterval(0);
  EXPECT_EQ(window.calls, (TCalls{"set 100 5", "set 100 1", "kill 100", "kill 100", "set 100 7", "kill 100"}));
}

TEST(CastWinTimer, AnotherWindowLosesTheTimerFirstAndDestructionKillsIt) {
  // Both windows are declared outside the block because the timer's destructor still calls the
  // window it is bound to.
  TTimerWindowDouble first;
  TTimerWindowDouble second;
  {
    TCastWinTimer timer(7);
    timer.SetInterval(20);
    timer.SetEnabled(true);
    timer.SetWindow(&first);
    timer.SetWindow(&second);
    EXPECT_EQ(first.calls, (TCalls{"set 7 20", "kill 7"}));
    // Unbinding kills the timer on the second window, binding arms it again, and the end of the
    // block adds the last kill.
    timer.SetWindow(nullptr);
    timer.SetWindow(&second);
  }
  EXPECT_EQ(second.calls, (TCalls{"set 7 20", "kill 7", "set 7 20", "kill 7"}));
}

TEST(CastWinTimer, TakesOnlyItsOwnTimerMessages) {
  TCastWinTimer timer(100);
  TTimerCount count;
  timer.OnTimer = TNotifyEvent::Of<&TTimerCount::Fired>(&count);
  EXPECT_FALSE(timer.HandleTimer(101));
  EXPECT_EQ(count.count, 0);
  // The id alone decides: this timer has neither a window nor an interval and was never enabled,
  // yet it takes the message.
  EXPECT_TRUE(timer.HandleTimer(100));
  EXPECT_EQ(count.count, 1);
  EXPECT_EQ(count.lastSender, &timer);
  // Without a handler the message is still claimed.
  timer.OnTimer = {};
  EXPECT_TRUE(timer.HandleTimer(100));
}

}  // namespace
}  // namespace qm
