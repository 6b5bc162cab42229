// Finds every occurrence of a Japanese word and of an ASCII word in a document holding about
// 100 MB (UTF-8 on disk) made from the Japanese manual pages, forward and backward, with and
// without case folding and whole words, and prints the throughput beside grep -F -c (-i for
// folding, -w for whole words) searching the same file in the same runs. grep counts lines, so the
// rows holding a match are counted too (wrapping is off: a row is a line). grep's words are
// letters, digits and "_", ours are bounded by blanks and line ends, so those counts differ.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/common/RunStats.h"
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

// Runs grep -F -c (with the flags given) on the file in the C.UTF-8 locale and returns its output
// and wall seconds.
std::string RunGrep(const std::string& word, const char* flags, const fs::path& path, double& seconds) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    setenv("LC_ALL", "C.UTF-8", 1);
    execlp("grep", "grep", flags, "--", word.c_str(), path.c_str(), static_cast<char*>(nullptr));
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

struct TSearchCase {
  const char* label;
  std::string utf8;
  std::u16string word;
  bool matchCase;
  bool wholeWord;
  bool backward;
  const char* grepFlags;
};

struct TCount {
  int64_t matches = 0;
  int64_t rows = 0;
};

// Every match of the case through the whole document, in its direction.
TCount SearchAll(TMOXDocument& document, const TSearchCase& what) {
  TBMTextSearcher searcher;
  searcher.SetDocument(&document);
  searcher.SetMatchCase(what.matchCase);
  searcher.SetWholeWord(what.wholeWord);
  searcher.SetPattern(what.word.data(), static_cast<int32_t>(what.word.size()));
  const TLinePosition begin{0, 0};
  const TLinePosition end = document.EndPosition();
  TLinePosition found;
  TCount count;
  int32_t lastRow = -1;
  auto note = [&] {
    ++count.matches;
    if (found.Index != lastRow) ++count.rows;
    lastRow = found.Index;
  };
  if (what.backward) {
    TLinePosition to = end;
    while (searcher.SearchBackward(begin, to, found)) {
      note();
      to = found;
    }
  } else {
    // The words begin with a letter of the row's text, so the place after a match's first unit
    // is in the same row, as a find-next takes it without asking the document.
    TLinePosition from = begin;
    while (searcher.SearchForward(from, end, found)) {
      note();
      from = {found.Index, found.Offset + 1};
    }
  }
  return count;
}

// A search of the whole text takes tens of milliseconds, so more rounds cost little and steady the
// medians against the machine's noise.
constexpr int kSearchRuns = 15;

void Bench(TMOXDocument& document, const fs::path& path, const TSearchCase& what) {
  const double megabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  TCount count;
  std::string grepCount;
  const std::vector<TRunStats> times = RunInterleaved({[&] {
                                                         const double start = Now();
                                                         count = SearchAll(document, what);
                                                         return Now() - start;
                                                       },
                                                       [&] {
                                                         double seconds = 0;
                                                         grepCount = RunGrep(what.utf8, what.grepFlags, path, seconds);
                                                         return seconds;
                                                       }},
                                                      kSearchRuns);
  std::printf("%-36s %-30s %-30s %7.2fx  matches %lld, rows %lld; grep: lines %s\n", what.label,
              FormatRate(times[0], megabytes).c_str(), FormatRate(times[1], megabytes).c_str(),
              MedianRatio(times[1], times[0]), static_cast<long long>(count.matches),
              static_cast<long long>(count.rows), grepCount.c_str());
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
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
                "searched in the document, beside grep -F -c on the file (LC_ALL=C.UTF-8) in the same runs.\n",
                static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0),
                static_cast<long long>(document.CharCount()), document.LineCount(), Now() - start);
    PrintRunNote(kSearchRuns);
    std::printf("\n%-36s %-30s %-30s %8s\n", "search", "ours", "grep", "ours/grep");
    const TSearchCase cases[] = {
        {"Japanese, forward", "ファイル", u"ファイル", true, false, false, "-Fc"},
        {"Japanese, backward", "ファイル", u"ファイル", true, false, true, "-Fc"},
        {"ASCII, forward", "option", u"option", true, false, false, "-Fc"},
        {"ASCII, backward", "option", u"option", true, false, true, "-Fc"},
        {"ASCII, folded, forward", "option", u"option", false, false, false, "-Fci"},
        {"ASCII, folded, backward", "option", u"option", false, false, true, "-Fci"},
        {"ASCII, whole word, forward", "option", u"option", true, true, false, "-Fcw"},
        {"ASCII, whole word, backward", "option", u"option", true, true, true, "-Fcw"},
        {"ASCII, folded, whole word, forward", "option", u"option", false, true, false, "-Fciw"},
        {"ASCII, folded, whole word, backward", "option", u"option", false, true, true, "-Fciw"},
    };
    // An argument runs only the cases whose label holds it (for profiling one case).
    for (const TSearchCase& what : cases)
      if (argc < 2 || std::string(what.label).find(argv[1]) != std::string::npos) Bench(document, path, what);
    std::printf("\nours/grep: the rate's median over grep's (1 or more: ours is as fast or faster).\n");
    fs::remove_all(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "search_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
