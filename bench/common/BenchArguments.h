// The command line of a benchmark that can run on the user's own text: "[--runs N] [PATH ...]".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::bench {

struct TBenchArguments {
  int Runs = 0;
  // Files or folders as given; empty for the benchmark's own text.
  std::vector<std::filesystem::path> Inputs;
};

// Reads "--runs N" (N at least the usual timed runs) and paths that must exist; prints the usage
// naming the program and what the paths are, and returns false, for anything else.
bool ParseBenchArguments(int argc, char** argv, const char* program, const char* pathsAre, TBenchArguments& arguments);

// The regular files a path names: the file itself, or a folder's files (searched through its
// subfolders) whose names end in one of the extensions, in name order.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& path, const std::vector<std::string>& extensions);

// The machine's load averages over 1, 5 and 15 minutes as /proc/loadavg gives them, "?" when unreadable.
std::string LoadAverage();

}  // namespace qm::bench
