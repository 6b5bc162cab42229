// Analyses each Perl file given as the code explorer does for a page, and prints the time, the
// resident memory the analysis added and at its peak, and what the result holds: packages,
// variables with their occurrences, subroutines with theirs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/BenchArguments.h"
#include "perl/explorer/CodeLineSource.h"
#include "perl/explorer/PerlCodeExplore.h"
#include "platform/rtl/Utf.h"

namespace qm::bench {
namespace {

// Kilobytes of a "Vm...:" line of /proc/self/status, or -1.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The name has to start the line, and stol skips the blanks after it and stops at the unit:
  // "VmRSS:   5120 kB" gives 5120.
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return -1;
}

// Rows split at LF, the line end kept apart as a document keeps it.
class TFileLines : public TCodeLineSource {
public:
  // Keeps a reference, so the text must outlive this object. After the row starts comes one
  // closing entry, as if a last LF stood at the end: "a\nb" gives 0, 2, 4. Empty text still makes
  // one empty row, and text ending in LF has an empty last row.
  explicit TFileLines(const std::u16string& text) : text_(text) {
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == u'\n') {
        starts_.push_back(from);
        from = i + 1;
      }
    starts_.push_back(from);
    starts_.push_back(text.size() + 1);
  }
  int32_t RowCount() const override { return static_cast<int32_t>(starts_.size() - 1); }
  // The next start less one drops the LF: in "a\nb" row 0 is units 0 to 1 and row 1 is 2 to 3. The
  // row is not checked, so it must be below RowCount(), and the view points into the caller's
  // text.
  std::u16string_view RowText(int32_t row) const override {
    const size_t from = starts_[row];
    const size_t to = std::min(starts_[row + 1] - 1, text_.size());
    return std::u16string_view(text_).substr(from, to - from);
  }
  TLineEndKind RowEnd(int32_t row) const override { return row + 1 < RowCount() ? kEndLF : kEndOfDocument; }

private:
  const std::u16string& text_;
  std::vector<size_t> starts_;
};

int Run(const TBenchArguments& arguments) {
  std::printf("load average %s\n", LoadAverage().c_str());
  // One explorer serves all the files, and each list goes back to it before the next analysis.
  TQnCodeExplore explore;
  for (const auto& path : arguments.Inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::u16string text = Utf8ToUtf16(bytes);
    const TFileLines lines(text);
    // Read after the text and its row table exist, so that their memory stays out of the growth
    // reported.
    const long before = StatusKb("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TPackageList> list = explore.Analyze(lines);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = StatusKb("VmRSS:");
    long vars = 0, varPlaces = 0, subs = 0, subPlaces = 0;
    for (int32_t i = 0; i < list->Count(); ++i) {
      const TPackage& package = list->Items(i);
      vars += package.Vars.Count();
      subs += package.Subs.Count();
      // InfoCount is summed over the packages, so a name found in two packages counts in both.
      for (int32_t v = 0; v < package.Vars.Count(); ++v) varPlaces += package.Vars.Items(v).InfoCount();
      for (int32_t s = 0; s < package.Subs.Count(); ++s) subPlaces += package.Subs.Items(s).InfoCount();
    }
    // VmHWM is the peak of the whole process so far: with several files, a later line can show the
    // peak of an earlier one.
    std::printf("%s: %.1f MB, %d rows, %.2f s, RSS +%ld MB (peak %ld MB); %d packages, %ld variables at %ld places, "
                "%ld subroutines at %ld places\n",
                path.c_str(), static_cast<double>(bytes.size()) / 1e6, lines.RowCount(), seconds,
                (after - before) / 1024, StatusKb("VmHWM:") / 1024, list->Count(), vars, varPlaces, subs, subPlaces);
    std::fflush(stdout);
    // Handed back only after the counts are printed, and outside the timed span.
    explore.ReleasePackageList(std::move(list));
  }
  return 0;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  qm::bench::TBenchArguments arguments;
  if (!qm::bench::ParseBenchArguments(argc, argv, "explorer_bench", "Perl files", arguments)) return 2;
  return qm::bench::Run(arguments);
}
