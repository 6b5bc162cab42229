// Reads a generated project file of 1.5 million "[Files]" entries (about 39 MB, written in
// the order of their numbers, so that no key arrives in its sorted place) and prints the times
// beside peers doing the same work on the same file in the same run:
//   - our text store parsing the file and every entry read back by its key, beside perl
//     loading the same keys and values into a hash (timed inside perl, the read included);
//   - the project's file list loading from the file, beside the same perl;
//   - sort(1) sorting the file's lines (C locale), the floor of putting the keys in order.
// "--entries N" changes the count, to show how the times grow with the size.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/RunStats.h"
#include "foundation/RunAndCapture.h"
#include "foundation/StreamStore.h"
#include "foundation/TolerantStoreLoad.h"
#include "ide/project/ProjectManager.h"
#include "platform/rtl/FileStream.h"
#include "tests/ide/project/PlainModules.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string WriteProject(const fs::path& path, int32_t entries) {
  std::string text = "[Files]\r\nCount=" + std::to_string(entries) + "\r\n";
  for (int32_t i = 0; i < entries; ++i)
    text += "File" + std::to_string(i) + "=./d" + std::to_string(i % 1000) + "/f" + std::to_string(i) + ".pl\r\n";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
  return text;
}

// Our store: the parse, then each entry read by its key as the file list's load reads it.
double StoreRead(const fs::path& path, int32_t entries) {
  const double start = Now();
  TFileStream stream(path, TFileMode::OpenRead);
  TStreamStoreReader reader(stream);
  reader.OpenSection("Files");
  size_t bytes = 0;
  for (int32_t i = 0; i < entries; ++i) bytes += reader.ReadString("File" + std::to_string(i)).size();
  const double seconds = Now() - start;
  if (bytes == 0 && entries > 0) throw std::runtime_error("the store read no entries");
  return seconds;
}

double ListLoad(const fs::path& path, int32_t entries) {
  // Modules that never open: the entries' linkers wait, as in a project whose files are closed.
  test::TPlainModules modules;
  TProjectManager manager(modules, modules.type);
  manager.ProjectFileName = path.string();
  const double start = Now();
  TCustomStore* stores[] = {&manager};
  LoadStoresTolerantly(path, stores);
  const double seconds = Now() - start;
  if (manager.Count() != entries) throw std::runtime_error("the list holds " + std::to_string(manager.Count()));
  return seconds;
}

double PerlHash(const fs::path& path) {
  const std::string script =
      "use Time::HiRes qw(time); my $t = time; open my $in, '<:raw', $ARGV[0] or die; my %h; my $s = ''; "
      "while (<$in>) { s/\\r?\\n\\z//; if (/^\\[(.*)\\]\\z/) { $s = $1; next } "
      "my $e = index $_, '='; $h{\"$s\\0\" . substr($_, 0, $e)} = substr($_, $e + 1) if $e > 0 } "
      "printf '%.6f %d', time - $t, scalar keys %h";
  std::string printed;
  if (!RunAndCapture(std::vector<std::string>{"perl", "-e", script, path.string()}, {}, printed, 600000))
    throw std::runtime_error("perl did not run");
  return std::strtod(printed.c_str(), nullptr);
}

double SortLines(const fs::path& path, const fs::path& output) {
  const double start = Now();
  std::string printed;
  if (!RunAndCapture(std::vector<std::string>{"env", "LC_ALL=C", "sort", "-o", output.string(), path.string()}, {},
                     printed, 600000))
    throw std::runtime_error("sort did not run");
  return Now() - start;
}

void Row(const char* what, const TRunStats& stats, double megabytes) {
  std::printf("  %-58s %-28s %s\n", what, FormatSeconds(stats).c_str(), FormatRate(stats, megabytes).c_str());
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  using namespace qm::bench;
  namespace fs = std::filesystem;
  int32_t entries = 1500000;
  if (argc == 3 && std::strcmp(argv[1], "--entries") == 0) {
    entries = std::atoi(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: project_bench [--entries N]\n");
    return 2;
  }
  const fs::path folder = fs::temp_directory_path() / ("qm-project-bench-" + std::to_string(getpid()));
  try {
    fs::create_directories(folder);
    const fs::path project = folder / "big.qnp";
    const std::string text = WriteProject(project, entries);
    const double megabytes = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    PrintRunNote();
    std::printf("A project file of %d entries, %.1f MB, keys in the order of their numbers:\n", entries, megabytes);
    const std::vector<TRunStats> times =
        RunInterleaved({[&] { return StoreRead(project, entries); }, [&] { return ListLoad(project, entries); },
                        [&] { return PerlHash(project); }, [&] { return SortLines(project, folder / "sorted"); }});
    Row("our text store: parse + every entry read by its key", times[0], megabytes);
    Row("the project's file list loaded from the file", times[1], megabytes);
    Row("perl: every key and value into a hash", times[2], megabytes);
    Row("LC_ALL=C sort -o of the file's lines", times[3], megabytes);
    std::printf("  store / perl: %.2fx, file list / perl: %.2fx, store / sort: %.2fx\n", MedianRatio(times[0], times[2]),
                MedianRatio(times[1], times[2]), MedianRatio(times[0], times[3]));
    fs::remove_all(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "project_bench: %s\n", error.what());
    fs::remove_all(folder);
    return 1;
  }
  return 0;
}
