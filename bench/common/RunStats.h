// Timed runs that compare fairly: one untimed warm-up of every contender, then rounds in which
// each contender runs once in turn, so that a change of load on the machine falls on all of them
// alike; the figures are the median with the minimum and maximum, and ratios are of medians.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qm::bench {

// Timed rounds unless a benchmark needs more.
inline constexpr int kTimedRuns = 5;

struct TRunStats {
  double Median = 0;
  double Min = 0;
  double Max = 0;
};

// The median (of the middle two for an even count), minimum and maximum; zeros for none.
TRunStats StatsOf(std::vector<double> samples);

// A contender measures itself and returns its seconds, so that it can time only its own part or
// use the processor time that suits it.
using TTimedRun = std::function<double()>;

// Runs every contender once untimed, then `runs` rounds of all of them in order; the statistics
// of each contender's timed runs, in the contenders' order.
std::vector<TRunStats> RunInterleaved(const std::vector<TTimedRun>& contenders, int runs = kTimedRuns);

// A contender for short operations: seconds per call of body over a batch of calls. The first
// call (the warm-up) sizes the batch to last about batchSeconds; later calls keep that size, so
// every timed run does the same work.
class TBatchTimer {
public:
  explicit TBatchTimer(std::function<void()> body, double batchSeconds = 0.2)
      : body_(std::move(body)), batchSeconds_(batchSeconds) {}
  double operator()();
  long Calls() const { return calls_; }

private:
  std::function<void()> body_;
  double batchSeconds_;
  long calls_ = 0;
};

// "median s (min … max)" in seconds, or in the unit given with its scale (1e6 for microseconds).
std::string FormatSeconds(const TRunStats& stats, const char* unit = "s", double scale = 1.0);
// A rate from bytes over the median, minimum and maximum times: "median MB/s (min … max)".
std::string FormatRate(const TRunStats& stats, double megabytes);
// ours / peer in medians; below 1 ours is faster.
inline double MedianRatio(const TRunStats& ours, const TRunStats& peer) {
  return peer.Median > 0 ? ours.Median / peer.Median : 0;
}

// Reads a command line of nothing or "--runs N" (N at least kTimedRuns) into runs; prints the
// usage naming the program and returns false for anything else.
bool ParseRunsArgument(int argc, char** argv, const char* program, int& runs);

// The line every benchmark prints under its table.
void PrintRunNote(int runs = kTimedRuns);

}  // namespace qm::bench
