// Opens a 100 MB Shift_JIS file of the Japanese manual pages (Japanese text among ASCII markup,
// lines as their authors wrote them) as an editor page through the module manager, with code
// detection, until the page's first paint in an offscreen editor window; beside it, in the same
// run, the bare document load of the same file with the same detection (the floor). Every run is
// a child process of its own, so that its heap and peak memory are its own; the figures are the
// medians of the runs, floor and page runs taking turns; beside the wall seconds, the CPU seconds
// of the same span, which other programs on a busy machine change less. A file given on the command
// line is opened in place of the benchmark's own.
//
//   pages_bench [--runs N] [FILE]
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>

#include "bench/common/BenchArguments.h"
#include "bench/common/RunStats.h"
#include "bench/convert/BenchText.h"
#include "editor/control/KeyControler.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXPane.h"
#include "ide/GlobalObjects.h"
#include "ide/documents/MOXDocManager.h"
#include "ide/options/ColorOption.h"
#include "ide/options/EditorOption.h"
#include "ide/options/EnvironmentOption.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageShell.h"
#include "ide/pages/PerlModuleManager.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// CPU seconds of the whole process, every thread.
double ProcessCpu() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall and CPU seconds of one span.
struct TSpan {
  double seconds = 0;
  double cpuSeconds = 0;
};

class TStopwatch {
public:
  TSpan Stop() const { return {Since(wall_), ProcessCpu() - cpu_}; }

private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = ProcessCpu();
};

struct TRun {
  double seconds = 0;
  double cpuSeconds = 0;
  double peakMegabytes = 0;
  int32_t lines = 0;
  bool ok = false;
};

// Runs body in a child that writes its seconds and line count back; a failed child is no run.
TRun InChild(const std::function<bool(TSpan&, int32_t&)>& body) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(ends[0]);
    TSpan span;
    int32_t lines = 0;
    bool ok = false;
    try {
      ok = body(span, lines);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "pages_bench: %s\n", error.what());
    }
    const bool written = write(ends[1], &span, sizeof span) == sizeof span &&
                         write(ends[1], &lines, sizeof lines) == sizeof lines;
    // No destructors: the child's teardown is not measured and must not touch the parent's files.
    _exit(ok && written ? 0 : 1);
  }
  close(ends[1]);
  TRun run;
  TSpan span;
  const bool read_ =
      read(ends[0], &span, sizeof span) == sizeof span && read(ends[0], &run.lines, sizeof run.lines) == sizeof run.lines;
  close(ends[0]);
  run.seconds = span.seconds;
  run.cpuSeconds = span.cpuSeconds;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The floor: detection over the bytes the page's document manager examines, then the load.
bool LoadDocument(const fs::path& path, TSpan& span, int32_t& lines) {
  TMOXDocument document;
  const TStopwatch watch;
  const TCharCode code = document.DetectCharCode(path, TCharCode::ccUnknown, TMOXDocManager::kDetectBytes);
  if (!document.LoadFromFile(path, code, TCharCode::ccUnknown)) return false;
  span = watch.Stop();
  lines = document.LineCount();
  return true;
}

// The smallest host of the pages: new pages go to one shown editor window.
class TBenchShell : public TPageShell {
public:
  ~TBenchShell() override { delete window_; }
  bool CloseWithoutQuestions() const override { return true; }
  void StopClosingAll() override {}
  TEditorStatusBar* StatusBarFor(const TEditorWindow&) override { return nullptr; }
  bool AskSaveName(TSaveNameRequest&) override { return false; }
  TImageList* TabImages() override { return nullptr; }
  int32_t TargetWindowTag() const override { return -1; }
  TEditorWindow* NewEditorWindow() override { return TargetEditorWindow(); }
  TEditorWindow* TargetEditorWindow() override {
    if (!window_) {
      window_ = new TEditorWindow();
      window_->resize(900, 700);
      window_->show();
    }
    return window_;
  }

private:
  TEditorWindow* window_ = nullptr;
};

// Notes the first paint of an editor pane.
class TPaintWatch : public QObject {
public:
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && dynamic_cast<TMOXPane*>(watched)) painted = true;
    return false;
  }
};

// Opens path as a page and lets the events run until an editor pane has painted; the seconds
// from the open to the end of that paint.
bool OpenAsPage(const fs::path& path, const fs::path& warmUp, TSpan& span, int32_t& lines) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "pages_bench";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  KeyControler = std::make_unique<TKeyControler>();
  EditorOption = std::make_unique<TEditorOption>();
  ColorOption = std::make_unique<TColorOption>();
  EnvironmentOption = std::make_unique<TEnvironmentOption>();
  TBenchShell shell;
  TPerlModuleManager modules;
  SetPageShell(&shell);
  SetPageModules(&modules);
  TPaintWatch watch;
  application.installEventFilter(&watch);
  const auto settle = [&] {
    while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
  };
  // The program has shown its window and painted text before the user opens a file.
  if (!modules.OpenFile(warmUp.string())) return false;
  settle();
  watch.painted = false;

  const TStopwatch stopwatch;
  TBaseEditorFrame* page = modules.OpenFile(path.string());
  if (!page) return false;
  while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  span = stopwatch.Stop();
  lines = page->MOXWindowEx1().Config().Kernel().Document().LineCount();
  return true;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  using namespace qm::bench;
  TBenchArguments arguments;
  if (!ParseBenchArguments(argc, argv, "pages_bench", "one text file to open instead of the benchmark's own", arguments))
    return 2;
  if (arguments.Inputs.size() > 1 || (arguments.Inputs.size() == 1 && !fs::is_regular_file(arguments.Inputs[0]))) {
    std::fprintf(stderr, "pages_bench: give at most one regular file\n");
    return 2;
  }
  const int runs = arguments.Runs;
  try {
    const fs::path folder = fs::temp_directory_path() / ("qm-pages-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string unit = Utf16LeTo(Utf16TextWritableIn(JapaneseManualPages(), {"CP932"}), "CP932");
    const fs::path big = arguments.Inputs.empty() ? folder / "manpages-ja.sjis.txt" : fs::absolute(arguments.Inputs[0]);
    const fs::path small = folder / "warm-up.sjis.txt";
    if (arguments.Inputs.empty()) WriteFile(big, unit);
    {
      std::ofstream file(small, std::ios::binary);
      file.write(unit.data(), static_cast<std::streamsize>(std::min<size_t>(unit.size(), 4096)));
    }
    const double fileMegabytes = static_cast<double>(fs::file_size(big)) / (1024.0 * 1024.0);
    std::printf("%s, %.1f MB (code detected), opened as an editor page through the module manager\n"
                "until its first paint (offscreen), beside the bare document load of it, each run in a child\n"
                "process of its own; %d timed runs each.\n",
                arguments.Inputs.empty() ? "The Japanese manual pages in Shift_JIS" : big.c_str(), fileMegabytes, runs);
    std::vector<double> floorCpu;
    std::vector<double> pageCpu;
    double floorPeak = 0;
    double pagePeak = 0;
    int32_t floorLines = 0;
    int32_t pageLines = 0;
    int run = 0;
    auto check = [](const TRun& done) {
      if (!done.ok) throw std::runtime_error("a run failed");
      return done;
    };
    // The warm-up's processor times are dropped with it.
    const std::vector<TRunStats> times = RunInterleaved(
        {[&] {
           const TRun bare = check(InChild([&](TSpan& span, int32_t& lines) { return LoadDocument(big, span, lines); }));
           if (run > 0) floorCpu.push_back(bare.cpuSeconds);
           floorPeak = std::max(floorPeak, bare.peakMegabytes);
           floorLines = bare.lines;
           return bare.seconds;
         },
         [&] {
           const TRun opened =
               check(InChild([&](TSpan& span, int32_t& lines) { return OpenAsPage(big, small, span, lines); }));
           if (run++ > 0) pageCpu.push_back(opened.cpuSeconds);
           pagePeak = std::max(pagePeak, opened.peakMegabytes);
           pageLines = opened.lines;
           return opened.seconds;
         }},
        runs);
    const TRunStats floorCpuStats = StatsOf(floorCpu);
    const TRunStats pageCpuStats = StatsOf(pageCpu);
    PrintRunNote(runs);
    std::printf("\n%-40s %-24s %-24s %10s %10s\n", "what", "wall", "CPU", "peak MB", "lines");
    std::printf("%-40s %-24s %-24s %10.1f %10d\n", "TMOXDocument detect + load (floor)", FormatSeconds(times[0]).c_str(),
                FormatSeconds(floorCpuStats).c_str(), floorPeak, floorLines);
    std::printf("%-40s %-24s %-24s %10.1f %10d\n", "OpenFile as a page until first paint", FormatSeconds(times[1]).c_str(),
                FormatSeconds(pageCpuStats).c_str(), pagePeak, pageLines);
    std::printf("page / floor: %.3fx wall, %.3fx CPU (aim: within 1.10x)\n", MedianRatio(times[1], times[0]),
                MedianRatio(pageCpuStats, floorCpuStats));
    std::printf("load average (1, 5, 15 min) at the end: %s\n", LoadAverage().c_str());
    fs::remove_all(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pages_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
