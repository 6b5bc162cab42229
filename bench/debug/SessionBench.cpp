#include "bench/debug/SessionBench.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "debug/session/debugger/PerlDebugger.h"

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until done() holds, looked at whenever the debugger reports to the GUI
// thread (a state, a break, the session's end) and on a slow timer besides. A timer that polls
// without pause would take the processor from perl and the frame reader when all of them share
// one core, and the session would be timed at the speed of the poll.
template <class Done>
void LoopUntil(TPerlDebugger& debugger, Done done) {
  if (done()) return;
  QEventLoop loop;
  const auto check = [&] {
    if (done()) loop.quit();
  };
  const auto onStateChange = debugger.OnStateChange;
  const auto onBreak = debugger.OnBreak;
  const auto onSessionEnd = debugger.OnSessionEnd;
  const auto chain = [&](const std::function<void(TObject*)>& earlier) {
    return [earlier, check](TObject* sender) {
      if (earlier) earlier(sender);
      check();
    };
  };
  debugger.OnStateChange = chain(onStateChange);
  debugger.OnBreak = chain(onBreak);
  debugger.OnSessionEnd = chain(onSessionEnd);
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, &loop, check);
  poll.start();
  loop.exec();
  debugger.OnStateChange = onStateChange;
  debugger.OnBreak = onBreak;
  debugger.OnSessionEnd = onSessionEnd;
}

void Prepare(TPerlDebugger& debugger, const std::filesystem::path& script) {
  debugger.SetPort(0);
  debugger.SetModuleFolder(std::filesystem::path(QM_SHARE_DIR) / "perl");
  debugger.Settings().ScriptPath = script.string();
}

}  // namespace

double SessionStatementsPerSecond(const std::filesystem::path& script, int statements) {
  TPerlDebugger debugger;
  Prepare(debugger, script);
  const std::string elsewhere = (script.parent_path() / "elsewhere.pl").string();
  for (int line = 1; line <= 1000; ++line) debugger.BreakPoints().AddBreakPoint(elsewhere, line);
  debugger.BreakPoints().AddBreakPoint(script.lexically_normal().string(), 1000000);
  Clock::time_point start;
  Clock::time_point end;
  bool ended = false;
  debugger.OnSessionStart = [&](TObject*) { start = Clock::now(); };
  debugger.OnSessionEnd = [&](TObject*) {
    end = Clock::now();
    ended = true;
  };
  debugger.Run();
  LoopUntil(debugger, [&] { return ended && debugger.State() == TDebuggerState::dsIdle; });
  if (debugger.LastError() >= 0 || start == Clock::time_point()) return 0;
  return statements / std::chrono::duration<double>(end - start).count();
}

TStepLatency SessionStepLatency(const std::filesystem::path& script, int count) {
  TPerlDebugger debugger;
  Prepare(debugger, script);
  int breaks = 0;
  Clock::time_point stepped;
  std::vector<double> latencies;
  debugger.OnBreak = [&](TObject*) {
    if (breaks++ > 0) latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - stepped).count());
  };
  debugger.StepOver();
  for (int i = 0; i <= count; ++i) {
    LoopUntil(debugger, [&] { return breaks > i || debugger.State() == TDebuggerState::dsIdle; });
    if (debugger.State() != TDebuggerState::dsBreak) break;
    if (i == count) break;
    stepped = Clock::now();
    debugger.StepOver();
  }
  debugger.Terminate();
  LoopUntil(debugger, [&] { return debugger.State() == TDebuggerState::dsIdle; });
  TStepLatency result;
  if (latencies.empty()) return result;
  std::sort(latencies.begin(), latencies.end());
  result.medianMs = latencies[latencies.size() / 2];
  result.p99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  return result;
}

}  // namespace qm
