// The end of a benchmark's main: its run's exit code, or 1 with a line naming the program and what
// went wrong.
#pragma once

#include <cstdio>
#include <exception>

namespace qm::bench {

template <typename Run>
int RunReportingErrors(const char* program, Run run) {
  try {
    return run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program, error.what());
    return 1;
  }
}

}  // namespace qm::bench
