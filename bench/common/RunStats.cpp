// Statistics and interleaving of the benchmarks' timed runs.
#include "bench/common/RunStats.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "bench/common/BenchArguments.h"

namespace qm::bench {

TRunStats StatsOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const size_t middle = samples.size() / 2;
  const double median = samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
  return {median, samples.front(), samples.back()};
}

std::vector<TRunStats> RunInterleaved(const std::vector<TTimedRun>& contenders, int runs) {
  for (const TTimedRun& run : contenders) run();
  std::vector<std::vector<double>> samples(contenders.size());
  for (int round = 0; round < runs; ++round)
    for (size_t i = 0; i < contenders.size(); ++i) samples[i].push_back(contenders[i]());
  std::vector<TRunStats> stats;
  for (std::vector<double>& taken : samples) stats.push_back(StatsOf(std::move(taken)));
  return stats;
}

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

double TBatchTimer::operator()() {
  if (calls_ == 0) {
    // Doubling batches until one lasts a tenth of the aim, then scaled to the aim.
    long batch = 1;
    for (;;) {
      const double start = Now();
      for (long i = 0; i < batch; ++i) body_();
      const double seconds = Now() - start;
      if (seconds >= batchSeconds_ / 10 || batch >= (1L << 40)) {
        calls_ = std::max(1L, static_cast<long>(static_cast<double>(batch) * batchSeconds_ / std::max(seconds, 1e-9)));
        return seconds / static_cast<double>(batch);
      }
      batch *= 2;
    }
  }
  const double start = Now();
  for (long i = 0; i < calls_; ++i) body_();
  return (Now() - start) / static_cast<double>(calls_);
}

std::string FormatSeconds(const TRunStats& stats, const char* unit, double scale) {
  char text[96];
  std::snprintf(text, sizeof text, "%.3f %s (%.3f-%.3f)", stats.Median * scale, unit, stats.Min * scale,
                stats.Max * scale);
  return text;
}

std::string FormatRate(const TRunStats& stats, double megabytes) {
  auto rate = [&](double seconds) { return seconds > 0 ? megabytes / seconds : 0.0; };
  char text[96];
  // The slowest run gives the lowest rate.
  std::snprintf(text, sizeof text, "%.1f MB/s (%.1f-%.1f)", rate(stats.Median), rate(stats.Max), rate(stats.Min));
  return text;
}

bool ParseRunsArgument(int argc, char** argv, const char* program, int& runs) {
  runs = kTimedRuns;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") != 0 || i + 1 >= argc) {
      std::fprintf(stderr, "usage: %s [--runs N] (N at least %d)\n", program, kTimedRuns);
      return false;
    }
    runs = std::max(kTimedRuns, std::atoi(argv[++i]));
  }
  return true;
}

void PrintRunNote(int runs) {
  std::printf("median (min-max) of %d timed runs after one untimed warm-up, ours and the peer taken in turns;\n"
              "load average (1, 5, 15 min) at the end: %s\n",
              runs, LoadAverage().c_str());
}

}  // namespace qm::bench
