// Window fades on the manual clock, with the opacity the desktop is told recorded.
#include "ui/FadeEffect.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <map>
#include <vector>

#include "platform/gui/TickClock.h"

namespace qm {
namespace {

class FadeRecordingDesktop : public TFadeDesktop {
public:
  bool OpacityAvailable() const override { return available; }
  void SetOpacity(QWidget& wnd, uint8_t alpha) override { opacity[&wnd].push_back(alpha); }
  // Returns -1 if no opacity was set for the window. The lookup adds an empty entry to the map, so
  // a test that expects `opacity` to be empty must not call this first.
  int Last(QWidget& wnd) { return opacity[&wnd].empty() ? -1 : opacity[&wnd].back(); }

  bool available = true;
  std::map<QWidget*, std::vector<int>> opacity;
};

// The end procedure is a plain function pointer, so its calls are collected in a static. They
// outlive a test, which is why SetUp clears them.
struct FadeEndRecord {
  static void Proc(QWidget* wnd, intptr_t data) { calls.push_back({wnd, data}); }
  static inline std::vector<std::pair<QWidget*, intptr_t>> calls;
};

class FadeEffectTest : public testing::Test {
protected:
  void SetUp() override {
    SetFadeDesktop(&desktop);
    FadeEndRecord::calls.clear();
  }
  // Fades stop before the desktop is taken away, because windows and desktop are fixture members
  // about to be destroyed. Cancelling is fine for a window with no fade running.
  void TearDown() override {
    CancelFade(&window);
    CancelFade(&other);
    SetFadeDesktop(nullptr);
  }

  FadeRecordingDesktop desktop;
  TManualTickClock clock;
  QWidget window;
  QWidget other;
};

TEST_F(FadeEffectTest, AFadeInReachesHalfAtHalfTimeAndEndsOnceAtFull) {
  FadeInWindow(&window);
  SetFadeEndProc(&window, &FadeEndRecord::Proc, 42);
  EXPECT_EQ(desktop.Last(window), 0) << "the window starts fully transparent";
  clock.Advance(100);
  // A fade-in lasts 200 ms, so 100 ms give 255 * 100 / 200 = 127.5, cut to 127.
  EXPECT_EQ(desktop.Last(window), 127);
  EXPECT_TRUE(FadeEndRecord::calls.empty());
  clock.Advance(100);
  EXPECT_EQ(desktop.Last(window), 255);
  clock.Advance(500);
  EXPECT_EQ(FadeEndRecord::calls, (std::vector<std::pair<QWidget*, intptr_t>>{{&window, 42}}));
  EXPECT_EQ(RunningFadeCount(), 0);
  EXPECT_EQ(desktop.Last(window), 255) << "no step after the end";
}

TEST_F(FadeEffectTest, ARestartKeepsItsStartTimeAndTakesTheNewEndPoints) {
  StartFadeEx(&window, 0, 255, 200);
  clock.Advance(100);
  // The new length of 1000 is ignored, since the running fade keeps its 200 ms along with its
  // start.
  StartFadeEx(&window, 255, 55, 1000);
  EXPECT_EQ(RunningFadeCount(), 1);
  clock.Advance(20);
  // 120 ms of the first 200: 255 - 200 * 120 / 200.
  EXPECT_EQ(desktop.Last(window), 135);
  // Now 220 ms after the first start, so the fade is over at its new end value.
  clock.Advance(100);
  EXPECT_EQ(desktop.Last(window), 55);
  EXPECT_EQ(RunningFadeCount(), 0);
}

TEST_F(FadeEffectTest, ACancelledFadeStaysWhereItIsAndCallsNothing) {
  FadeInWindow(&window);
  FadeInWindow(&other);
  SetFadeEndProc(&window, &FadeEndRecord::Proc, 1);
  clock.Advance(50);
  const int reached = desktop.Last(window);
  CancelFade(&window);
  clock.Advance(400);
  EXPECT_EQ(desktop.Last(window), reached);
  EXPECT_TRUE(FadeEndRecord::calls.empty());
  EXPECT_EQ(desktop.Last(other), 255) << "the other window's fade went on";
}

TEST_F(FadeEffectTest, WithoutCompositingEveryOperationDoesNothing) {
  desktop.available = false;
  EXPECT_FALSE(IsFadeAvailable());
  FadeInWindow(&window);
  SetWindowAlpha(&window, 10);
  clock.Advance(300);
  // Looks at the map itself, as Last would add an entry.
  EXPECT_TRUE(desktop.opacity.empty());
  EXPECT_EQ(RunningFadeCount(), 0);
}

TEST_F(FadeEffectTest, TheClearLayeredEndMakesTheWindowOpaqueAndAGoneWindowEndsItsFade) {
  FadeInWindow(&window);
  SetFadeEndProc(&window, &ClearLayeredProc, 0);
  {
    // Destroyed with its fade still running; the fade has to end with it, or a later step would
    // reach a dead widget.
    QWidget shortLived;
    FadeInWindow(&shortLived);
  }
  clock.Advance(250);
  EXPECT_EQ(desktop.Last(window), 255);
  EXPECT_EQ(RunningFadeCount(), 0);
}

// Quitting while a fade runs ends the loop: the steps never hold back the quit.
TEST(FadeEffectLoop, QuittingDuringAFadeEndsTheLoop) {
  // No manual clock in this test, so the steps come in real time from the event loop.
  FadeRecordingDesktop desktop;
  SetFadeDesktop(&desktop);
  QWidget window;
  // A minute is far longer than the 50 ms until the loop ends, so the fade is surely still running
  // then.
  StartFadeEx(&window, 0, 255, 60000);
  QEventLoop loop;
  // The loop's own quit: quitting the application would end every later loop of this program.
  QTimer::singleShot(50, &loop, [&loop] { loop.exit(7); });
  EXPECT_EQ(loop.exec(), 7);
  EXPECT_EQ(RunningFadeCount(), 1);
  EXPECT_FALSE(desktop.opacity[&window].empty());
  CancelFade(&window);
  SetFadeDesktop(nullptr);
}

}  // namespace
}  // namespace qm
