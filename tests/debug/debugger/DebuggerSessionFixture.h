// A debug session on the real perl, with its events counted and its output collected, and waits
// that run the event loop until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "debug/session/debugger/PerlDebugger.h"

namespace qm::test {

inline const std::filesystem::path kSessionFixtures = QM_DEBUG_FIXTURES;
inline const std::filesystem::path kSessionShare = QM_SHARE_DIR;

// Runs the event loop until done() holds; false after the limit (a broken test fails, not hangs).
template <class Done>
bool SessionLoopUntil(Done done, int limitMs = 15000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
  giveUp.start(limitMs);
  poll.start();
  loop.exec();
  return done();
}

class DebuggerSessionTest : public testing::Test {
protected:
  void SetUp() override {
    debugger.SetPort(0);
    debugger.SetModuleFolder(kSessionShare / "perl");
    debugger.OnStateChange = [this](TObject*) { states.push_back(debugger.State()); };
    debugger.OnSessionStart = [this](TObject*) { ++sessionStarts; };
    debugger.OnBreak = [this](TObject*) {
      ++breaks;
      stops.push_back(debugger.CurrentLine());
    };
    debugger.OnSessionEnd = [this](TObject*) { ++sessionEnds; };
    debugger.OnError = [this](TObject*, int32_t code) { errors.push_back(code); };
    debugger.OnOutput = [this](const char* data, int64_t count) { output.append(data, static_cast<size_t>(count)); };
    debugger.OnErrorOutput = [this](const char* data, int64_t count) {
      errorOutput.append(data, static_cast<size_t>(count));
    };
  }

  void TearDown() override {
    debugger.Terminate();
    EXPECT_TRUE(SessionLoopUntil([&] { return debugger.State() == TDebuggerState::dsIdle; }));
  }

  void Script(const std::filesystem::path& script) { debugger.Settings().ScriptPath = script.string(); }
  void Fixture(const char* name) { Script(kSessionFixtures / name); }

  bool WaitState(TDebuggerState state) {
    return SessionLoopUntil([&] { return debugger.State() == state; });
  }
  // Waits for the next break after the one counted last.
  bool WaitBreak() {
    const int expected = breaksSeen + 1;
    const bool stopped = SessionLoopUntil([&] {
      return breaks >= expected || debugger.State() == TDebuggerState::dsIdle;
    });
    breaksSeen = breaks;
    return stopped && breaks >= expected && debugger.State() == TDebuggerState::dsBreak;
  }
  // Waits for the end of the run started last.
  bool WaitEnd() {
    const bool ended = SessionLoopUntil(
        [&] { return sessionEnds > endsBefore && debugger.State() == TDebuggerState::dsIdle; });
    endsBefore = sessionEnds;
    return ended;
  }

  TPerlDebugger debugger;
  std::vector<TDebuggerState> states;
  std::vector<int32_t> stops;
  std::vector<int32_t> errors;
  std::string output;
  std::string errorOutput;
  int sessionStarts = 0;
  int sessionEnds = 0;
  int breaks = 0;
  int breaksSeen = 0;
  int endsBefore = 0;
};

}  // namespace qm::test
