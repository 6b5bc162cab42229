// Finds every occurrence of a Japanese word and of an ASCII word, forward, in a document holding
// about 100 MB (UTF-8 on disk) made from the Japanese manual pages, and prints the throughput
// beside grep -F -c searching the same file in the same run. grep counts lines, so the rows
// holding a match are counted too (wrapping is off: a row is a line).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/convert/BenchText.h"
#include "editor/document/MOXDocument.h"
#include "editor/search/BMTextSearcher.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFileSize = 100 * 1024 * 1024;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The pages repeated to kFileSize bytes, cut after a line end so no character is split.
void WriteFile(const fs::path& path, const std::string& pages) {
  std::string text = RepeatTo(pages, kFileSize);
  text.resize(text.rfind('\n') + 1);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// Runs grep -F -c word path and returns its output and wall seconds.
std::string RunGrep(const std::string& word, const fs::path& path, double& seconds) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    execlp("grep", "grep", "-F", "-c", "--", word.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  std::string output;
  char buffer[256];
  ssize_t got;
  while ((got = read(ends[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(got));
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  seconds = Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) throw std::runtime_error("grep failed");
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

void Bench(TMOXDocument& document, const fs::path& path, const char* label, const std::string& utf8,
           const std::u16string& word) {
  TBMTextSearcher searcher;
  searcher.SetDocument(&document);
  searcher.SetMatchCase(true);
  searcher.SetPattern(word.data(), static_cast<int32_t>(word.size()));
  const TLinePosition end = document.EndPosition();
  TLinePosition from{0, 0};
  TLinePosition found;
  int64_t matches = 0;
  int64_t rows = 0;
  int32_t lastRow = -1;
  const double start = Now();
  while (searcher.SearchForward(from, end, found)) {
    ++matches;
    if (found.Index != lastRow) ++rows;
    lastRow = found.Index;
    document.MovePosition(found, 1, from);
  }
  const double ours = Now() - start;
  double grepSeconds = 0;
  const std::string grepCount = RunGrep(utf8, path, grepSeconds);
  const double megabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  std::printf("%-9s %-44s %9.3f %9.1f  matches %lld, rows %lld\n", label, "TBMTextSearcher, forward, every match",
              ours, megabytes / ours, static_cast<long long>(matches), static_cast<long long>(rows));
  std::printf("%-9s %-44s %9.3f %9.1f  lines %s\n", label, ("grep -F -c '" + utf8 + "'").c_str(), grepSeconds,
              megabytes / grepSeconds, grepCount.c_str());
  std::printf("%-9s searcher / grep: %.2fx\n\n", label, ours / grepSeconds);
}

}  // namespace
}  // namespace qm::bench

int main() {
  using namespace qm::bench;
  namespace fs = std::filesystem;
  try {
    const fs::path folder = fs::temp_directory_path() / ("qm-search-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "manpages-ja.utf8.txt";
    WriteFile(path, JapaneseManualPages());
    qm::TMOXDocument document;
    const double start = Now();
    if (!document.LoadFromFile(path, qm::TCharCode::ccUTF8n, qm::TCharCode::ccUTF8n)) throw std::runtime_error("load failed");
    std::printf("Every occurrence of a word in %.1f MB of UTF-8 (%lld UTF-16 units in %d rows, loaded in %.2f s),\n"
                "searched forward with MatchCase in the document, beside grep -F -c on the file in the same run.\n\n",
                static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0),
                static_cast<long long>(document.CharCount()), document.LineCount(), Now() - start);
    std::printf("%-9s %-44s %9s %9s\n", "word", "what", "seconds", "MB/s");
    Bench(document, path, "Japanese", "ファイル", u"ファイル");
    Bench(document, path, "ASCII", "option", u"option");
    fs::remove_all(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "search_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
