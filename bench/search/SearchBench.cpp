// Finds every occurrence of each word in a document, forward and backward, with and without case
// folding and whole words, and prints the throughput beside `grep -F -o WORD FILE | wc -l` (-i for
// folding, -w for whole words), which also finds every match, on the same file in the same runs.
// The document is a UTF-8 file given with --file, or about 100 MB made from the Japanese manual
// pages. A ratio is printed only where both count the same matches: grep's words are letters,
// digits and "_", ours are bounded by blanks and line ends, so whole-word figures mostly get none.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// The machine's load averages over 1, 5 and 15 minutes, as the kernel gives them.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(file >> one >> five >> fifteen)) return "unknown";
  return one + " " + five + " " + fifteen;
}

// The process's resident megabytes now, from /proc/self/statm.
double ResidentMegabytes() {
  std::ifstream file("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(file >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Takes a file's pages out of the page cache, written back first, as a machine short of memory
// has them: the next read comes from the disk.
void Evict(int fd) {
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
}

void EvictFile(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  Evict(fd);
  close(fd);
}

// Evicts every regular file this process holds open in the temporary folder: the document's
// line and text files.
void EvictScratchFiles() {
  const std::string folder = fs::temp_directory_path().string();
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (error || target.string().rfind(folder, 0) != 0) continue;
    const int fd = std::atoi(entry.path().filename().c_str());
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) Evict(fd);
  }
}

// Runs `grep -F -o` (with the flags given) on the file in the C.UTF-8 locale, its output through
// `wc -l`, and returns the count and wall seconds.
long long RunGrep(const std::string& word, const std::string& flags, const fs::path& path, double& seconds) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  const std::string script = "grep " + flags + " -- \"$0\" \"$1\" | wc -l";
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl("/bin/sh", "sh", "-c", script.c_str(), word.c_str(), path.c_str(), static_cast<char*>(nullptr));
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
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("grep | wc -l failed");
  return std::atoll(output.c_str());
}

struct TSearchCase {
  std::string label;
  std::string utf8;
  std::u16string word;
  bool matchCase;
  bool wholeWord;
  bool backward;
  std::string grepFlags;
};

// Every match of the case through the whole document, in its direction.
int64_t SearchAll(TMOXDocument& document, const TSearchCase& what) {
  TBMTextSearcher searcher;
  searcher.SetDocument(&document);
  searcher.SetMatchCase(what.matchCase);
  searcher.SetWholeWord(what.wholeWord);
  searcher.SetPattern(what.word.data(), static_cast<int32_t>(what.word.size()));
  const TLinePosition begin{0, 0};
  const TLinePosition end = document.EndPosition();
  TLinePosition found;
  int64_t matches = 0;
  if (what.backward) {
    TLinePosition to = end;
    while (searcher.SearchBackward(begin, to, found)) {
      ++matches;
      to = found;
    }
  } else {
    // The place after a match's first unit is in the same row unless the word begins with a line
    // end, which it does not: a find-next takes it so without asking the document.
    TLinePosition from = begin;
    while (searcher.SearchForward(from, end, found)) {
      ++matches;
      from = {found.Index, found.Offset + 1};
    }
  }
  return matches;
}

void Bench(TMOXDocument& document, const fs::path& path, const TSearchCase& what, int runs, bool cold) {
  const double megabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  int64_t ours = 0;
  long long grep = 0;
  const std::vector<TRunStats> times = RunInterleaved({[&] {
                                                         if (cold) EvictScratchFiles();
                                                         const double start = Now();
                                                         ours = SearchAll(document, what);
                                                         return Now() - start;
                                                       },
                                                       [&] {
                                                         if (cold) EvictFile(path);
                                                         double seconds = 0;
                                                         grep = RunGrep(what.utf8, what.grepFlags, path, seconds);
                                                         return seconds;
                                                       }},
                                                      runs);
  char ratio[32] = "   none";
  if (ours == grep) std::snprintf(ratio, sizeof ratio, "%7.2fx", MedianRatio(times[1], times[0]));
  std::printf("%-44s %-30s %-30s %8s  matches %lld, grep %lld\n", what.label.c_str(), FormatRate(times[0], megabytes).c_str(),
              FormatRate(times[1], megabytes).c_str(), ratio, static_cast<long long>(ours), grep);
}

// UTF-8 to UTF-16 for the words of the command line.
std::u16string Utf16Of(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size())
      throw std::runtime_error("a word is not UTF-8: " + utf8);
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) throw std::runtime_error("a word is not UTF-8: " + utf8);
      code = (code << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

// Forward and backward, exact and (for words with ASCII letters) folded, with and without whole
// words.
std::vector<TSearchCase> CasesOf(const std::string& word) {
  const std::u16string units = Utf16Of(word);
  bool folds = false;
  for (char c : word) folds = folds || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  std::vector<TSearchCase> cases;
  for (const bool whole : {false, true})
    for (const bool exact : {true, false}) {
      if (!exact && !folds) continue;
      for (const bool backward : {false, true}) {
        std::string label = "\"" + word + "\"";
        if (!exact) label += ", folded";
        if (whole) label += ", whole word";
        label += backward ? ", backward" : ", forward";
        std::string flags = "-F -o";
        if (!exact) flags += " -i";
        if (whole) flags += " -w";
        cases.push_back({label, word, units, exact, whole, backward, flags});
      }
    }
  return cases;
}

struct TOptions {
  fs::path file;
  std::vector<std::string> words;
  int runs = 15;
  std::string only;
  bool cold = false;
};

bool ParseOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--file") == 0 && hasValue) {
      options.file = argv[++i];
    } else if (std::strcmp(argv[i], "--word") == 0 && hasValue && argv[i + 1][0] != '\0') {
      options.words.emplace_back(argv[++i]);
    } else if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
      options.runs = std::max(kTimedRuns, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--cold") == 0) {
      options.cold = true;
    } else if (argv[i][0] != '-' && options.only.empty()) {
      options.only = argv[i];
    } else {
      std::fprintf(stderr,
                   "usage: search_bench [--file UTF8-FILE] [--word WORD]... [--runs N] [--cold] [CASE]\n"
                   "  without --file, 100 MB made from the Japanese manual pages; without --word, ファイル and option;\n"
                   "  N at least %d (15 by default); --cold: every run reads its file from the disk, the page cache\n"
                   "  dropped for it first; CASE runs only the cases whose label holds it\n",
                   kTimedRuns);
      return false;
    }
  }
  if (options.words.empty()) options.words = {"ファイル", "option"};
  return true;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  using namespace qm::bench;
  namespace fs = std::filesystem;
  TOptions options;
  if (!ParseOptions(argc, argv, options)) return 2;
  fs::path folder;
  try {
    fs::path path = options.file;
    if (path.empty()) {
      folder = fs::temp_directory_path() / ("qm-search-bench-" + std::to_string(getpid()));
      fs::create_directories(folder);
      path = folder / "manpages-ja.utf8.txt";
      WriteFile(path, JapaneseManualPages());
    }
    std::printf("load average at the start: %s\n", LoadAverage().c_str());
    qm::TMOXDocument document;
    const double start = Now();
    if (!document.LoadFromFile(path, qm::TCharCode::ccUTF8n, qm::TCharCode::ccUTF8n)) throw std::runtime_error("cannot load " + path.string());
    std::printf("Every occurrence of a word in %s, %.1f MB of UTF-8 (%lld UTF-16 units in %d rows, loaded in %.2f s),\n"
                "searched in the document, beside grep -F -o | wc -l on the file (LC_ALL=C.UTF-8) in the same runs.\n",
                path.filename().c_str(), static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0),
                static_cast<long long>(document.CharCount()), document.LineCount(), Now() - start);
    // The first search after the load, as a user meets it: the timed runs below follow a warm-up.
    {
      const TSearchCase first = CasesOf(options.words.front()).front();
      const double begin = Now();
      const int64_t matches = SearchAll(document, first);
      std::printf("first search after the load (%s): %.3f s, %lld matches\n", first.label.c_str(), Now() - begin,
                  static_cast<long long>(matches));
    }
    const double loadedResident = ResidentMegabytes();
    std::printf("resident after the load %.1f MB\n", loadedResident);
    PrintRunNote(options.runs);
    if (options.cold) std::printf("every run reads its file from the disk: the page cache is dropped for it first\n");
    std::printf("\n%-44s %-30s %-30s %8s\n", "search", "ours", "grep -F -o | wc -l", "ours/grep");
    for (const std::string& word : options.words)
      for (const TSearchCase& what : CasesOf(word))
        if (options.only.empty() || what.label.find(options.only) != std::string::npos) Bench(document, path, what, options.runs, options.cold);
    std::printf("\nours/grep: the rate's median over grep's (1 or more: ours is as fast or faster); none where the\n"
                "counts differ (grep's words are letters, digits and \"_\", ours are bounded by blanks and line ends).\n"
                "resident after the searches %.1f MB (after the load %.1f MB)\n"
                "load average at the end: %s\n",
                ResidentMegabytes(), loadedResident, LoadAverage().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "search_bench: %s\n", error.what());
    if (!folder.empty()) fs::remove_all(folder);
    return 1;
  }
  if (!folder.empty()) fs::remove_all(folder);
  return 0;
}
