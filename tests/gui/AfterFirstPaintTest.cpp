/*
 * Checks that calls can be put off until a window has first been painted. While a TFirstPaintWatch
 * exists, AfterFirstPaint holds its calls and runs them in the order given once the watched window
 * is painted. With no watch, or after that paint, a call runs at once. The watch's lifetime
 * decides this, so the tests put it in a block of its own.
 */
#include "platform/gui/AfterFirstPaint.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "tests/gui/RunLoopUntil.h"

namespace qm {
namespace {

TEST(AfterFirstPaintTest, RunsAtOnceWhileNoFirstPaintIsAwaited) {
  int runs = 0;
  AfterFirstPaint([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaintTest, HeldUntilTheWatchedWindowIsPaintedThenInOrder) {
  std::vector<std::string> journal;
  QWidget window;
  window.resize(200, 100);
  {
    // Holding starts here, before Watch() names a window, so calls made earlier than that are kept
    // too.
    TFirstPaintWatch watch;
    AfterFirstPaint([&] { journal.push_back("first"); });
    AfterFirstPaint([&] {
      journal.push_back("second");
      // Asked for while the held calls run: nothing is awaited any more.
      AfterFirstPaint([&] { journal.push_back("asked by second"); });
    });
    EXPECT_TRUE(journal.empty()) << "nothing runs before the window is even shown";
    window.show();
    watch.Watch(window);
    EXPECT_TRUE(journal.empty()) << "nothing runs before the window is exposed";
    ASSERT_TRUE(test::RunLoopUntil([&] { return !journal.empty(); }));
    EXPECT_TRUE(window.windowHandle()->isExposed());
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "asked by second"}));
    AfterFirstPaint([&] { journal.push_back("after the paint"); });
    EXPECT_EQ(journal.back(), "after the paint");
  }
  journal.clear();
  AfterFirstPaint([&] { journal.push_back("no watch"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"no watch"}));
}

TEST(AfterFirstPaintTest, CallsStillHeldWhenTheWatchGoesAreDropped) {
  int runs = 0;
  {
    // Goes away without having been given a window, so its held call has nothing left to wait for.
    TFirstPaintWatch watch;
    AfterFirstPaint([&] { ++runs; });
  }
  QWidget window;
  window.show();
  ASSERT_TRUE(test::RunLoopUntil([&] { return window.windowHandle()->isExposed(); }));
  // Another window has been exposed by now, which shows that the call was dropped and not just
  // delayed.
  EXPECT_EQ(runs, 0);
  AfterFirstPaint([&] { ++runs; });
  EXPECT_EQ(runs, 1) << "a later call runs at once";
}

}  // namespace
}  // namespace qm
