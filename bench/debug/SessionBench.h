// The same loop through the whole debug session: statements per second with breakpoints set, and
// the latency of a step as the GUI thread sees it.
#pragma once

#include <filesystem>

namespace qm {

struct TStepLatency {
  double medianMs = 0;
  double p99Ms = 0;
};

// Runs script to its end with 1,000 breakpoints in another file and one on a line it never
// reaches; statements per second from the session's start to its end.
double SessionStatementsPerSecond(const std::filesystem::path& script, int statements);
// Steps over the script's statements count times: from StepOver to the break on the GUI thread.
TStepLatency SessionStepLatency(const std::filesystem::path& script, int count);

}  // namespace qm
