// Highlights every .pm file of the installed perl (or the Perl files given on the command line,
// folders searched for .pm, .pl, .t and .cgi files), each cut at its first line that is exactly
// __END__ or __DATA__ (the peer takes what follows as data), concatenated and repeated to about
// 20 MB, with the Perl parser package in a document (the full analysis the document runs when the
// package is attached, then every line tokenized and coloured as painting does) and with
// kate-syntax-highlighter (Perl syntax, ANSI output thrown away) on the same bytes in the same
// runs, and prints both rates in MB/s of UTF-8 input. The peer's start on an empty file is
// measured once and taken off its times. Then edits with the package attached: a character typed
// at the start of rows spread over the document and taken out again, each analysed again as the
// editor does, which costs in proportion to the rows the edit changes, not to the document.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/BenchArguments.h"
#include "bench/common/RunStats.h"
#include "editor/document/MOXDocument.h"
#include "editor/document/UnitsReader.h"
#include "foundation/RunAndCapture.h"
#include "perl/highlight/PerlParserPackage.h"
#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/InstalledPerlModules.h"
#include "tools/training/HighlightPass.h"

namespace qm::bench {
namespace {

constexpr size_t kTextSize = 20 * 1000 * 1000;
constexpr int kPeerTimeoutMs = 20 * 60 * 1000;
// Edits per timed run: a character typed and taken out again on each of this many rows.
constexpr int kEditedRows = 100;

// The installed perl's modules, or the Perl files of the paths given.
std::vector<std::filesystem::path> PerlFiles(const std::vector<std::filesystem::path>& inputs) {
  if (inputs.empty()) return test::InstalledPerlModules();
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& input : inputs)
    for (const std::filesystem::path& file : FilesUnder(input, {".pm", ".pl", ".t", ".cgi"})) files.push_back(file);
  return files;
}

std::string ModuleText(const std::vector<std::filesystem::path>& inputs) {
  const std::vector<std::filesystem::path> files = PerlFiles(inputs);
  std::string once;
  for (const std::filesystem::path& module : files) {
    once += CodeBeforeData(module);
    if (!once.empty() && once.back() != '\n') once += '\n';
  }
  if (once.empty()) throw std::runtime_error("no Perl files found");
  std::printf("%zu %s, %.1f MB", files.size(), inputs.empty() ? "modules of the installed perl" : "Perl files",
              static_cast<double>(once.size()) / 1e6);
  std::string text;
  while (text.size() < kTextSize) text += once;
  std::printf(", repeated to %.1f MB\n", static_cast<double>(text.size()) / 1e6);
  return text;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ChildrenSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// 64-bit FNV-1a of every line's stored words, runs and colours: what the tokenizer and the
// colouring make of the text, to compare between builds. Not timed.
uint64_t ResultsDigest(TMOXDocument& document, TPerlParserPackage& package) {
  uint64_t hash = 0xCBF29CE484222325ull;
  auto add = [&hash](uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash ^= (value >> (8 * byte)) & 0xFF;
      hash *= 0x100000001B3ull;
    }
  };
  std::vector<TTokenRun> runs;
  std::vector<uint32_t> attributes;
  const int32_t lines = document.LineCount();
  for (int32_t line = 0; line < lines; ++line) {
    const TLineRecord& record = *document.GetLineRecord(line);
    add(record.StartWord());
    add(uint64_t{record.ContinuedFrom} << 16 | record.ContinuedTo);
    runs.resize(static_cast<size_t>(RunCapacityFor(record)));
    const uint32_t next = line + 1 < lines ? document.GetLineRecord(line + 1)->StartWord() : 0;
    const int32_t count = document.ParseLine(line, next, runs.data(), static_cast<int32_t>(runs.size()));
    for (int32_t i = 0; i < count; ++i) add(uint64_t{runs[static_cast<size_t>(i)].Word} << 32 |
                                            static_cast<uint32_t>(runs[static_cast<size_t>(i)].Length));
    const TLineRecord& text = *document.GetLine(line);
    attributes.assign(text.Length, 0);
    package.ColorLine(text.Text, text.Length, count, runs.data(), attributes.data());
    for (uint32_t attribute : attributes) add(attribute);
  }
  return hash;
}

// A document holding the text, analysed afresh by each run.
class TOurRuns {
public:
  explicit TOurRuns(const std::u16string& text) {
    TUnitsReader reader(text.data(), static_cast<int64_t>(text.size()));
    TLinePosition end;
    document_.InsertText({0, 0}, end, static_cast<int64_t>(text.size()), &TUnitsReader::ReadProc, &reader);
    for (int32_t style = 0; style < kPerlStyleCount; ++style)
      package_.SetStyleAttribute(static_cast<TPerlStyle>(style), PerlStyleAttribute(static_cast<TPerlStyle>(style)));
  }

  // Attaches the package (the analysis), colours every line, detaches; the total seconds.
  double Run() {
    const double start = ThreadSeconds();
    document_.SetParserPackage(&package_);
    const double analysed = ThreadSeconds();
    const uint64_t sum = ColourEveryLine(document_, package_);
    const double painted = ThreadSeconds();
    if (analysis_.empty() && painting_.empty()) {
      firstSum_ = sum;
      std::printf("%d lines, %zu here-documents, %zu formats, %zu subs\n", document_.LineCount(),
                  package_.HereDocEntries().size(), package_.FormatEntries().size(), package_.SubEntries().size());
    }
    if (sum != firstSum_) throw std::runtime_error("the colours differ between runs");
    analysis_.push_back(analysed - start);
    painting_.push_back(painted - analysed);
    document_.SetParserPackage(nullptr);
    return painted - start;
  }

  // With the package attached: per run, a character typed at the start of kEditedRows rows spread
  // over the document and taken out again; the seconds of one edit (typing or taking out) with
  // its analysis, the warm-up left out.
  TRunStats EditRuns(int runs) {
    document_.SetParserPackage(&package_);
    std::vector<double> edits;
    const int32_t step = std::max(document_.LineCount() / (kEditedRows + 1), 1);
    const std::u16string typed = u"x";
    for (int run = 0; run <= runs; ++run) {
      const double start = ThreadSeconds();
      for (int32_t row = step / 2 + run; row < document_.LineCount() && row / step < kEditedRows; row += step) {
        TLinePosition end;
        TUnitsReader reader(typed.data(), static_cast<int64_t>(typed.size()));
        document_.InsertText({row, 0}, end, static_cast<int64_t>(typed.size()), &TUnitsReader::ReadProc, &reader);
        TUnitsReader nothing(typed.data(), 0);
        document_.ReplaceText({row, 0}, end, end, 0, &TUnitsReader::ReadProc, &nothing);
      }
      if (run > 0) edits.push_back((ThreadSeconds() - start) / (2 * kEditedRows));
    }
    if (ColourEveryLine(document_, package_) != firstSum_) throw std::runtime_error("the edits left other colours");
    document_.SetParserPackage(nullptr);
    return StatsOf(edits);
  }

  uint64_t Digest() {
    document_.SetParserPackage(&package_);
    const uint64_t digest = ResultsDigest(document_, package_);
    document_.SetParserPackage(nullptr);
    return digest;
  }

  // The timed runs' parts, the warm-up left out.
  TRunStats Analysis() const { return StatsOf({analysis_.begin() + 1, analysis_.end()}); }
  TRunStats Painting() const { return StatsOf({painting_.begin() + 1, painting_.end()}); }

private:
  TMOXDocument document_;
  TPerlParserPackage package_;
  uint64_t firstSum_ = 0;
  std::vector<double> analysis_;
  std::vector<double> painting_;
};

// The peer's processor time on the file.
double RunPeer(const std::filesystem::path& file) {
  std::string output;
  const double start = ChildrenSeconds();
  const bool ran = RunAndCapture(
      std::vector<std::string>{"kate-syntax-highlighter", "-s", "Perl", "-f", "ansi", "-o", "/dev/null", file.string()},
      "", output, kPeerTimeoutMs);
  const double seconds = ChildrenSeconds() - start;
  if (!ran) throw std::runtime_error("kate-syntax-highlighter could not be run (package libkf5syntaxhighlighting-tools)");
  if (!output.empty()) std::printf("kate-syntax-highlighter said: %.200s\n", output.c_str());
  return seconds;
}

std::filesystem::path WriteTemp(const char* name, const std::string& text) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

void Row(const char* what, double megabytes, const TRunStats& time, const TRunStats& peer) {
  std::printf("%-44s %-26s %-28s %8.1fx\n", what, FormatSeconds(time).c_str(), FormatRate(time, megabytes).c_str(),
              MedianRatio(peer, time));
}

int Run(const TBenchArguments& arguments) {
  const int runs = arguments.Runs;
  const std::string text = ModuleText(arguments.Inputs);
  const std::u16string wide = Utf8ToUtf16(text);
  const double megabytes = static_cast<double>(text.size()) / 1e6;
  const std::filesystem::path file = WriteTemp("highlight_bench_modules.pm", text);
  const std::filesystem::path empty = WriteTemp("highlight_bench_empty.pm", "");
  // The peer's own start, measured once: the median of a few starts on an empty file.
  std::vector<double> starts;
  for (int run = 0; run < runs; ++run) starts.push_back(RunPeer(empty));
  const double peerStart = StatsOf(starts).Median;
  TOurRuns ours(wide);
  const std::vector<TRunStats> times =
      RunInterleaved({[&] { return ours.Run(); }, [&] { return std::max(0.0, RunPeer(file) - peerStart); }}, runs);
  std::filesystem::remove(file);
  std::filesystem::remove(empty);
  const TRunStats edit = ours.EditRuns(runs);
  std::printf("words, runs and colours of every line: digest %016llx\n", static_cast<unsigned long long>(ours.Digest()));
  std::printf("\nprocessor time; MB = 10^6 bytes of UTF-8 input; the peer's start (%.3f s on an empty file) taken off\n",
              peerStart);
  PrintRunNote(runs);
  std::printf("%-44s %-26s %-28s %9s\n", "", "time", "rate", "vs peer");
  Row("kate-syntax-highlighter -s Perl -f ansi", megabytes, times[1], times[1]);
  Row("package: document analysis", megabytes, ours.Analysis(), times[1]);
  Row("package: tokenize and colour every line", megabytes, ours.Painting(), times[1]);
  Row("package: analysis + tokenize and colour", megabytes, times[0], times[1]);
  std::printf("\nan edit with its analysis (a character typed at a row start or taken out, %d rows over the text):\n",
              kEditedRows);
  std::printf("%-44s %-26s %.0fx faster than analysing the whole text\n", "package: one edit",
              FormatSeconds(edit, "us", 1e6).c_str(), ours.Analysis().Median / edit.Median);
  return 0;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  qm::bench::TBenchArguments arguments;
  if (!qm::bench::ParseBenchArguments(argc, argv, "highlight_bench", "Perl files, or folders of .pm, .pl, .t and .cgi files",
                                      arguments))
    return 2;
  try {
    return qm::bench::Run(arguments);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "highlight_bench: %s\n", error.what());
    return 1;
  }
}
