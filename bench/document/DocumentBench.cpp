// Loads (its code detected from the first 1 MiB, as the program opens a file) and saves a 100 MB
// Shift_JIS file and a 100 MB UTF-8 file made from the Japanese manual pages, no parser package,
// wrapping off and again wrapping on at 80 columns as the editor's default does (by the
// benchmark's own width table, and by an editor window's default font measuring on demand), and
// prints wall time and peak resident memory beside, in the same runs, iconv(1) converting the
// file to UTF-16LE into /dev/null (the conversion floor) and vim opening it and quitting (a real
// editor). Each runs in a child process of its own, so that its peak memory is its own. Files
// given on the command line are measured in their place, each beside iconv from the code the
// document detects in it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/BenchArguments.h"
#include "bench/common/RunStats.h"
#include "bench/convert/BenchText.h"
#include "bench/document/EditorFontWidths.h"
#include "editor/document/MOXDocument.h"
#include "foundation/CharCode.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFileSize = 100 * 1024 * 1024;

// The text repeated to kFileSize bytes, cut after a line end so no character is split.
void WriteFile(const fs::path& path, const std::string& unit) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  size_t written = 0;
  while (written + unit.size() <= kFileSize) {
    file.write(unit.data(), static_cast<std::streamsize>(unit.size()));
    written += unit.size();
  }
  const size_t cut = unit.rfind('\n', kFileSize - written);
  if (cut != std::string::npos) file.write(unit.data(), static_cast<std::streamsize>(cut + 1));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

struct TMeasure {
  double seconds = 0;
  double peakMegabytes = 0;
  bool ok = false;
};

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs body in a child; the child's exit status 0 means success.
TMeasure InChild(const std::function<int()>& body) {
  // The child must not write out what the parent has buffered.
  std::fflush(stdout);
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) _exit(body());
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
  return {Now() - start, static_cast<double>(usage.ru_maxrss) / 1024.0, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

TMeasure RunProgram(std::vector<std::string> argv) {
  return InChild([&] {
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    if (!freopen("/dev/null", "r", stdin) || !freopen("/dev/null", "w", stdout)) return 126;
    execvp(args[0], args.data());
    return 127;
  });
}

// Widths as the editor's fixed-pitch font gives them: East Asian wide units two cells, others one,
// from a table as the kernel's font keeps one, handed whole to the row breaker.
class TCellWidths : public TCharWidthSource {
public:
  static constexpr int32_t kCell = 8;

  TCellWidths() : widths_(std::make_unique<uint16_t[]>(0x10000)) {
    for (uint32_t unit = 0; unit < 0x10000; ++unit) widths_[unit] = static_cast<uint16_t>(IsWide(unit) ? 2 * kCell : kCell);
  }
  int32_t GetCharWidth(char16_t ch) override { return widths_[ch]; }
  int64_t GetCharWidths(const char16_t* units, int32_t count, uint16_t* widths) override {
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += widths[i] = widths_[units[i]];
    return sum;
  }
  const uint16_t* WidthTable() override { return widths_.get(); }

private:
  static bool IsWide(uint32_t unit) {
    return (unit >= 0x1100 && unit <= 0x115F) || (unit >= 0x2E80 && unit <= 0xA4CF) || (unit >= 0xAC00 && unit <= 0xD7A3) ||
           (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFE30 && unit <= 0xFE4F) || (unit >= 0xFF00 && unit <= 0xFF60) ||
           (unit >= 0xFFE0 && unit <= 0xFFE6);
  }
  std::unique_ptr<uint16_t[]> widths_;
};

// Wrapping at 80 columns, as an editor window shows it by default.
void WrapAtEightyColumns(TMOXDocument& document, TCellWidths& widths) {
  TParseLayout layout;
  layout.Widths = &widths;
  layout.WrapWidth = 80 * TCellWidths::kCell;
  layout.CellWidth = TCellWidths::kCell;
  layout.TabWidth = 8 * TCellWidths::kCell;
  layout.ReturnWidth = TCellWidths::kCell;
  document.Processor().SetLayout(layout);
}

// What one child measured of the document: detection, load and save seconds, rows.
struct TDocumentTimes {
  double detect = 0;
  double load = 0;
  double save = 0;
  double rows = 0;
};

// Bytes the program's document manager examines to detect a file's code (its kDetectBytes).
constexpr int32_t kProgramDetectBytes = 1048576;

// Loads the file as the program opens one, its code detected from its first bytes, saves it when
// asked, and writes the times to out: 0 on success.
int LoadAndSave(TMOXDocument& text, const fs::path& path, const fs::path& saveTo, TCharCode saveCode, int out) {
  TDocumentTimes taken;
  double start = Now();
  const TCharCode code = text.DetectCharCode(path, TCharCode::ccUnknown, kProgramDetectBytes);
  taken.detect = Now() - start;
  if (!text.LoadFromFile(path, code, TCharCode::ccUnknown)) return 1;
  taken.load = Now() - start;
  taken.rows = text.LineCount();
  if (!saveTo.empty()) {
    start = Now();
    if (!text.SaveToFile(saveTo, saveCode)) return 2;
    taken.save = Now() - start;
  }
  return write(out, &taken, sizeof taken) == sizeof taken ? 0 : 3;
}

// How a load wraps: not, by the benchmark's table, or by the editor's font.
enum class TWrap { Off, CellTable, EditorFont };

// Loads the file in a child, wrapped as asked, and saves it when asked; the child's times come
// back through a pipe.
TMeasure DocumentRun(const fs::path& path, TWrap wrap, const fs::path& saveTo, TCharCode saveCode, TDocumentTimes& times) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  const TMeasure measure = InChild([&] {
    if (wrap == TWrap::EditorFont)
      return WithEditorFont([&](const TParseLayout& layout) {
        TMOXDocument text;
        text.Processor().SetLayout(layout);
        return LoadAndSave(text, path, saveTo, saveCode, pipeEnds[1]);
      });
    TMOXDocument text;
    TCellWidths widths;
    if (wrap == TWrap::CellTable) WrapAtEightyColumns(text, widths);
    return LoadAndSave(text, path, saveTo, saveCode, pipeEnds[1]);
  });
  times = {};
  if (measure.ok && read(pipeEnds[0], &times, sizeof times) != sizeof times) times = {};
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  return measure;
}

// The runs of one contender: seconds as the benchmark times it, peak memory, all succeeded.
struct TRuns {
  std::vector<double> seconds;
  std::vector<double> peaks;
  bool ok = true;
  void Note(const TMeasure& measure) {
    seconds.push_back(measure.seconds);
    peaks.push_back(measure.peakMegabytes);
    ok = ok && measure.ok;
  }
  // The timed runs, the warm-up left out.
  TRunStats Seconds() const { return StatsOf({seconds.begin() + 1, seconds.end()}); }
  double Peak() const { return StatsOf({peaks.begin() + 1, peaks.end()}).Median; }
};

void Print(const char* file, const char* what, const TRuns& runs, double fileMegabytes) {
  std::printf("%-10s %-44s %-24s %9.1f %9.2f  %s\n", file, what, FormatSeconds(runs.Seconds()).c_str(), runs.Peak(),
              runs.Peak() / fileMegabytes, runs.ok ? "ok" : "FAILED");
}

void Bench(const char* label, const fs::path& path, const char* iconvCode, TCharCode saveCode, int runs) {
  const double fileMegabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  const fs::path saved = path.string() + ".saved";
  // The same cached file for everyone.
  RunProgram({"cat", path.string()});
  std::vector<double> detects, saves, wrappedLoads;
  double rows = 0, wrappedRows = 0, fontRows = 0;
  TRuns document, loadOnly, wrapped, iconvRuns, vimRuns, fontWrapped;
  std::vector<TTimedRun> contenders = {
      [&] {
        TDocumentTimes taken;
        const TMeasure measure = DocumentRun(path, TWrap::Off, saved, saveCode, taken);
        document.Note(measure);
        detects.push_back(taken.detect);
        saves.push_back(taken.save);
        rows = taken.rows;
        return taken.load;
      },
      // The load alone as a user's process meets it: start, load, tear down, exit.
      [&] {
        TDocumentTimes taken;
        const TMeasure measure = DocumentRun(path, TWrap::Off, {}, saveCode, taken);
        loadOnly.Note(measure);
        return measure.seconds;
      },
      [&] {
        TDocumentTimes taken;
        wrapped.Note(DocumentRun(path, TWrap::CellTable, {}, saveCode, taken));
        wrappedRows = taken.rows;
        return taken.load;
      },
      [&] {
        const TMeasure measure = RunProgram({"iconv", "-f", iconvCode, "-t", "UTF-16LE", path.string(), "-o", "/dev/null"});
        iconvRuns.Note(measure);
        return measure.seconds;
      },
      [&] {
        const TMeasure measure = RunProgram(
            {"vim", "-u", "NONE", "-es", "--cmd", "set fileencodings=ucs-bom,utf-8,cp932", "-c", "q!", path.string()});
        vimRuns.Note(measure);
        return measure.seconds;
      },
  };
  if (HaveEditorFont())
    contenders.push_back([&] {
      TDocumentTimes taken;
      fontWrapped.Note(DocumentRun(path, TWrap::EditorFont, {}, saveCode, taken));
      fontRows = taken.rows;
      return taken.load;
    });
  const std::vector<TRunStats> times = RunInterleaved(contenders, runs);
  bool same = false;
  {
    std::ifstream a(path, std::ios::binary);
    std::ifstream b(saved, std::ios::binary);
    same = std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {});
  }
  fs::remove(saved);
  // The warm-up's figures are left out, as RunInterleaved leaves out its time.
  auto timed = [](std::vector<double>& all) { return StatsOf({all.begin() + 1, all.end()}); };
  std::printf("%-10s %-44s %-24s\n", label, "document load (detect 1 MiB + read), no wrap", FormatSeconds(times[0]).c_str());
  std::printf("%-10s %-44s %-24s\n", label, "  of which detection of the first 1 MiB", FormatSeconds(timed(detects)).c_str());
  std::printf("%-10s %-44s %-24s %.0f rows\n", label, "document load, wrapping on at 80 columns",
              FormatSeconds(times[2]).c_str(), wrappedRows);
  if (HaveEditorFont())
    std::printf("%-10s %-44s %-24s %.0f rows\n", label, "  the same by the editor's font, on demand",
                FormatSeconds(times[5]).c_str(), fontRows);
  std::printf("%-10s %-44s %-24s   saved file identical: %s\n", label, "document save", FormatSeconds(timed(saves)).c_str(),
              same ? "yes" : "no");
  std::printf("%-10s %-44s %-24s %9s %9s\n", label, "", "", "peak MB", "RSS/file");
  Print(label, "document load, whole process", loadOnly, fileMegabytes);
  Print(label, "document load + save, whole process", document, fileMegabytes);
  Print(label, "document load wrapped, whole process", wrapped, fileMegabytes);
  if (HaveEditorFont()) Print(label, "  by the editor's font (with Qt)", fontWrapped, fileMegabytes);
  Print(label, (std::string("iconv -f ") + iconvCode + " -t UTF-16LE > /dev/null").c_str(), iconvRuns, fileMegabytes);
  Print(label, "vim -u NONE -es (ucs-bom,utf-8,cp932), :q!", vimRuns, fileMegabytes);
  std::printf("%-10s whole processes: load / iconv floor: %.2fx, load / vim: %.2fx\n", label,
              MedianRatio(times[1], times[3]), MedianRatio(times[1], times[4]));
  std::printf("%-10s in the process: load / iconv's whole process: %.2fx, wrapped load / load: %.2fx (%.0f rows unwrapped)\n",
              label, MedianRatio(times[0], times[3]), MedianRatio(times[2], times[0]), rows);
  if (HaveEditorFont())
    std::printf("%-10s wrapped load by the editor's font / load: %.2fx, / wrapped load by the table: %.2fx\n", label,
                MedianRatio(times[5], times[0]), MedianRatio(times[5], times[2]));
  std::printf("\n");
}

// The iconv name of a detected code and the code a save writes, false for none iconv converts.
bool IconvCodeOf(TCharCode code, const char*& iconvCode, TCharCode& saveCode) {
  saveCode = code;
  switch (code) {
    case TCharCode::ccSJIS: iconvCode = "CP932"; return true;
    case TCharCode::ccEUCJP: iconvCode = "EUC-JP-MS"; return true;
    case TCharCode::ccJIS: iconvCode = "ISO-2022-JP"; return true;
    case TCharCode::ccUTF16le: iconvCode = "UTF-16"; return true;
    case TCharCode::ccUTF16be: iconvCode = "UTF-16"; return true;
    case TCharCode::ccUTF8: iconvCode = "UTF-8"; return true;
    case TCharCode::ccUTF8n: iconvCode = "UTF-8"; return true;
    case TCharCode::ccUnknown: break;
  }
  return false;
}

// The user's files, each beside iconv from the code detected in it.
int BenchFiles(const std::vector<fs::path>& files, int runs) {
  std::printf("Load and save through TMOXDocument (code detected from the first 1 MiB as the program does, no\n"
              "parser package) beside iconv(1) and vim in the same runs; wall seconds, peak RSS of each process.\n");
  PrintRunNote(runs);
  std::printf("\n");
  for (const fs::path& file : files) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
      std::fprintf(stderr, "document_bench: not a file: %s\n", file.c_str());
      return 1;
    }
    TMOXDocument probe;
    const TCharCode code = probe.DetectCharCode(file, TCharCode::ccUnknown, kProgramDetectBytes);
    const char* iconvCode = nullptr;
    TCharCode saveCode = code;
    if (!IconvCodeOf(code, iconvCode, saveCode)) {
      std::fprintf(stderr, "document_bench: no character code detected in %s\n", file.c_str());
      return 1;
    }
    std::printf("%s: %s, %.1f MB\n", file.c_str(), CharCodeName(code), static_cast<double>(fs::file_size(file)) / 1e6);
    Bench(CharCodeName(code), file, iconvCode, saveCode, runs);
  }
  return 0;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  using namespace qm::bench;
  namespace fs = std::filesystem;
  TBenchArguments arguments;
  if (!ParseBenchArguments(argc, argv, "document_bench", "text files to load instead of the benchmark's own", arguments))
    return 2;
  try {
    if (!arguments.Inputs.empty()) return BenchFiles(arguments.Inputs, arguments.Runs);
    const fs::path folder = fs::temp_directory_path() / ("qm-document-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string utf16 = Utf16TextWritableIn(JapaneseManualPages(), {"CP932"});
    const fs::path sjis = folder / "manpages-ja.sjis.txt";
    const fs::path utf8 = folder / "manpages-ja.utf8.txt";
    WriteFile(sjis, Utf16LeTo(utf16, "CP932"));
    WriteFile(utf8, Utf16LeTo(utf16, "UTF-8"));
    std::printf("Load and save of about 100 MB through TMOXDocument (code detected from the first 1 MiB as the\n"
                "program does, no parser package) beside iconv(1) and vim in the same runs; wall seconds, peak\n"
                "RSS of each process.\n");
    PrintRunNote(arguments.Runs);
    std::printf("\n");
    Bench("Shift_JIS", sjis, "CP932", qm::TCharCode::ccSJIS, arguments.Runs);
    Bench("UTF-8", utf8, "UTF-8", qm::TCharCode::ccUTF8n, arguments.Runs);
    fs::remove_all(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "document_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
