// Runs a real event loop, one that waits for events as the program's does (so the idle update
// pass gets its turn), until a condition holds.
#pragma once

#include <QEventLoop>
#include <QTimer>

namespace qm::test {

// Looks at the condition at each wake-up of a Qt timer, which is no activity for the idle
// pass. Gives up after thirty seconds (or the time given) so that a broken test fails instead of
// hanging; returns whether the condition held. The bound is generous because a web page's first
// load in the sanitized build, on a machine busy with other tests, can take many seconds.
template <class Condition>
bool RunLoopUntil(Condition done, int giveUpMs = 30000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  // Timers of its own rather than a single-shot call, which would leave a deletion behind.
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
  giveUp.start(giveUpMs);
  poll.start();
  loop.exec();
  return done();
}

// Lets the loop wake up the given number of times with nothing else to do.
inline void RunLoopIdle(int wakeUps) {
  int count = 0;
  RunLoopUntil([&] { return ++count > wakeUps; });
}

}  // namespace qm::test
