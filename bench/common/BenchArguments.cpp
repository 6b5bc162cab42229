// Command lines of the benchmarks that take the user's own text.
#include "bench/common/BenchArguments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "bench/common/RunStats.h"

namespace qm::bench {

bool ParseBenchArguments(int argc, char** argv, const char* program, const char* pathsAre, TBenchArguments& arguments) {
  arguments = {kTimedRuns, {}};
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      const long runs = std::strtol(argv[++i], &end, 10);
      if (*end == '\0' && runs >= kTimedRuns && runs <= 1000) {
        arguments.Runs = static_cast<int>(runs);
        continue;
      }
    } else if (argv[i][0] != '-') {
      std::error_code error;
      if (std::filesystem::exists(argv[i], error)) {
        arguments.Inputs.emplace_back(argv[i]);
        continue;
      }
      std::fprintf(stderr, "%s: no such file or folder: %s\n", program, argv[i]);
    }
    std::fprintf(stderr, "usage: %s [--runs N] [PATH ...]\n  N: timed runs, %d to 1000\n  PATH: %s\n", program,
                 kTimedRuns, pathsAre);
    return false;
  }
  return true;
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& path, const std::vector<std::string>& extensions) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    if (std::filesystem::is_regular_file(path, error)) return {path};
    return {};
  }
  std::set<std::filesystem::path> files;
  for (std::filesystem::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    const std::string extension = it->path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    if (it->is_regular_file(error)) files.insert(it->path());
  }
  return {files.begin(), files.end()};
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double averages[3] = {};
  if (!(in >> averages[0] >> averages[1] >> averages[2])) return "?";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", averages[0], averages[1], averages[2]);
  return text;
}

}  // namespace qm::bench
