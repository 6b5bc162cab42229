// Highlights every .pm file of the installed perl, concatenated and repeated to about 50 MB, with
// the Perl parser package in a document (the full analysis the document runs when the package is
// attached, then every line tokenized and coloured as painting does) and with
// kate-syntax-highlighter (Perl syntax, ANSI output thrown away) on the same text in the same run,
// and prints both rates in MB/s of UTF-8 input.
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

#include "editor/document/MOXDocument.h"
#include "editor/document/UnitsReader.h"
#include "foundation/RunAndCapture.h"
#include "perl/highlight/PerlParserPackage.h"
#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/InstalledPerlModules.h"

namespace qm::bench {
namespace {

constexpr size_t kTextSize = 50 * 1000 * 1000;
constexpr int kRuns = 3;
constexpr int kPeerTimeoutMs = 20 * 60 * 1000;

std::string ModuleText() {
  const std::string once = test::InstalledPerlModulesText();
  if (once.empty()) throw std::runtime_error("no .pm files found");
  std::printf("%zu modules, %.1f MB", test::InstalledPerlModules().size(), static_cast<double>(once.size()) / 1e6);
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

// Tokenizes and colours every line from its stored words; returns a checksum of the attributes.
uint64_t ColourEveryLine(TMOXDocument& document, TPerlParserPackage& package) {
  std::vector<TTokenRun> runs;
  std::vector<uint32_t> attributes;
  uint64_t sum = 0;
  const int32_t lines = document.LineCount();
  for (int32_t line = 0; line < lines; ++line) {
    const TLineRecord& record = *document.GetLineRecord(line);
    const int32_t length = record.Length;
    runs.resize(static_cast<size_t>(RunCapacityFor(record)));
    const uint32_t next = line + 1 < lines ? document.GetLineRecord(line + 1)->StartWord() : 0;
    const int32_t count = document.ParseLine(line, next, runs.data(), static_cast<int32_t>(runs.size()));
    const TLineRecord& text = *document.GetLine(line);
    attributes.assign(static_cast<size_t>(length), 0);
    package.ColorLine(text.Text, length, count, runs.data(), attributes.data());
    for (uint32_t attribute : attributes) sum += attribute;
  }
  return sum;
}

struct TOurTimes {
  double analysis = 1e300;
  double painting = 1e300;
};

TOurTimes MeasurePackage(const std::u16string& text) {
  TMOXDocument document;
  TUnitsReader reader(text.data(), static_cast<int64_t>(text.size()));
  TLinePosition end;
  document.InsertText({0, 0}, end, static_cast<int64_t>(text.size()), &TUnitsReader::ReadProc, &reader);
  TPerlParserPackage package;
  for (int32_t style = 0; style < kPerlStyleCount; ++style)
    package.SetStyleAttribute(static_cast<TPerlStyle>(style), PerlStyleAttribute(static_cast<TPerlStyle>(style)));
  TOurTimes times;
  uint64_t firstSum = 0;
  for (int run = 0; run < kRuns; ++run) {
    const double start = ThreadSeconds();
    document.SetParserPackage(&package);
    const double analysed = ThreadSeconds();
    const uint64_t sum = ColourEveryLine(document, package);
    const double painted = ThreadSeconds();
    if (run == 0) firstSum = sum;
    if (sum != firstSum) throw std::runtime_error("the colours differ between runs");
    times.analysis = std::min(times.analysis, analysed - start);
    times.painting = std::min(times.painting, painted - analysed);
    if (run == kRuns - 1)
      std::printf("%d lines, %zu here-documents, %zu formats, %zu subs\n", document.LineCount(),
                  package.HereDocEntries().size(), package.FormatEntries().size(), package.SubEntries().size());
    document.SetParserPackage(nullptr);
  }
  return times;
}

double MeasurePeer(const std::string& text) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "highlight_bench_modules.pm";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }
  std::string output;
  const double start = ChildrenSeconds();
  const bool ran = RunAndCapture(
      std::vector<std::string>{"kate-syntax-highlighter", "-s", "Perl", "-f", "ansi", "-o", "/dev/null", file.string()},
      "", output, kPeerTimeoutMs);
  const double seconds = ChildrenSeconds() - start;
  std::filesystem::remove(file);
  if (!ran) throw std::runtime_error("kate-syntax-highlighter could not be run (package libkf5syntaxhighlighting-tools)");
  if (!output.empty()) std::printf("kate-syntax-highlighter said: %.200s\n", output.c_str());
  return seconds;
}

void Row(const char* what, double bytes, double seconds, double peerRate) {
  const double rate = bytes / seconds / 1e6;
  std::printf("%-44s %9.2f s %9.1f MB/s %8.1fx\n", what, seconds, rate, rate / peerRate);
}

int Run() {
  const std::string text = ModuleText();
  const std::u16string wide = Utf8ToUtf16(text);
  const auto bytes = static_cast<double>(text.size());
  const TOurTimes ours = MeasurePackage(wide);
  const double peer = MeasurePeer(text);
  const double peerRate = bytes / peer / 1e6;
  std::printf("\nprocessor time; MB = 10^6 bytes of UTF-8 input; ours: best of %d\n", kRuns);
  std::printf("%-44s %11s %14s %9s\n", "", "time", "rate", "vs peer");
  Row("kate-syntax-highlighter -s Perl -f ansi", bytes, peer, peerRate);
  Row("package: document analysis", bytes, ours.analysis, peerRate);
  Row("package: tokenize and colour every line", bytes, ours.painting, peerRate);
  Row("package: analysis + tokenize and colour", bytes, ours.analysis + ours.painting, peerRate);
  return 0;
}

}  // namespace
}  // namespace qm::bench

int main() {
  try {
    return qm::bench::Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "highlight_bench: %s\n", error.what());
    return 1;
  }
}
