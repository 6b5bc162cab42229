// Replace all of "print" by "PRINT" in the editor window the program builds (a TMOXWindowEx,
// offscreen) through the finder without a prompt, the undo recorded, beside
// sed -e 's/print/PRINT/g' on the same file; then one undo of it. The paint events of the window's
// parts while it replaces and in the repaint after it are counted: one repaint is all a user needs.
//
//   replace_bench [--runs N] [FILE...]
//
// Without files it writes a 200,000-line Perl file of the installed perl's modules (highlighted as
// Perl) and a 100 MB Shift_JIS file of the Japanese manual pages (plain text). A file given is read
// as UTF-8, highlighted as Perl when its name ends .pl, .pm or .cgi.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

#include "bench/common/RunStats.h"
#include "bench/convert/BenchText.h"
#include "bench/common/ReportingMain.h"
#include "editor/control/MOXDocInterface.h"
#include "editor/control/MOXKernel.h"
#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXFinder.h"
#include "editor/window/MOXWindowEx.h"
#include "foundation/CharCode.h"
#include "perl/highlight/PerlParserPackage.h"
#include "tests/perl/highlight/InstalledPerlModules.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int64_t kPerlLines = 200000;
constexpr size_t kSjisSize = 100 * 1024 * 1024;
constexpr int kMinRuns = 3;
const char16_t kPattern[] = u"print";
const char16_t kReplacement[] = u"PRINT";

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string PerlLines(int64_t lines) {
  const std::string once = test::InstalledPerlModulesText();
  if (once.empty()) throw std::runtime_error("no .pm files found");
  std::string text;
  size_t at = 0;
  for (int64_t count = 0; count < lines; ++count) {
    const size_t end = once.find('\n', at);
    text.append(once, at, end - at + 1);
    at = end + 1 >= once.size() ? 0 : end + 1;
  }
  return text;
}

std::string SjisText() {
  const std::string unit = Utf16LeTo(Utf16TextWritableIn(JapaneseManualPages(), {"CP932"}), "CP932");
  std::string text = RepeatTo(unit, kSjisSize);
  text.resize(text.rfind('\n') + 1);
  return text;
}

// The machine's load averages over 1, 5 and 15 minutes, as the system reports them.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return file ? one + " " + five + " " + fifteen : "unknown";
}

size_t CountOf(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// Counts the paints of one window and its panes.
class TPaintCounter : public QObject {
public:
  explicit TPaintCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~TPaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && (widget == &window_ || window_.isAncestorOf(widget))) ++paints;
    }
    return false;
  }

private:
  QWidget& window_;
};

void Settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

struct TCase {
  std::string label;
  fs::path file;
  TCharCode code;
  bool perl;
};

struct TOurRun {
  double replace = 0;
  double undo = 0;
  // Paint events of the editor window and its parts (panes, rulers, scroll bars).
  int paintsWhileReplacing = 0;
  int paintsAtEnd = 0;
};

// One load (untimed), the replace all as a user starts it, then one undo; each until the window
// has painted what it changed.
TOurRun RunOurs(const TCase& what, bool expectMatch) {
  TPerlParserPackage perl;
  // The editor window inside a frame, as in the main window: the frame stays painted while the
  // editor window's updates are off.
  QWidget frame;
  TMOXWindowEx& window = *new TMOXWindowEx(&frame);
  window.Kernel().SetReturnStyle(TReturnStyle::rsLF);
  if (!window.Doc().LoadFromFile(what.file, what.code, TCharCode::ccUnknown))
    throw std::runtime_error("cannot load " + what.file.string());
  if (what.perl) window.SetParserPackage(&perl);
  frame.resize(560, 360);
  window.resize(560, 360);
  frame.show();
  window.FocusActivePane();
  Settle();

  TMOXFinder finder;
  finder.SetMOXWindow(&window);
  finder.SetMatchCase(true);
  finder.SetFindText(kPattern, static_cast<int32_t>(std::size(kPattern) - 1));
  finder.ReplaceAll = true;
  // The host's modal phase: an event loop from the start to the end of the run.
  struct THost {
    QEventLoop loop;
    void Start(TObject*) { loop.exec(); }
    void End(TObject*) { loop.quit(); }
    TPaintCounter* counter = nullptr;
    int paintsWhileReplacing = 0;
    // As the main window does, the editor window is not painted while everything is replaced.
    QWidget* window = nullptr;
    void Lock(TObject*) { window->setUpdatesEnabled(false); }
    void Unlock(TObject*) {
      paintsWhileReplacing = counter->paints;
      window->setUpdatesEnabled(true);
    }
  } host;
  host.window = &window;
  finder.OnLockUpdate = TNotifyEvent::Of<&THost::Lock>(&host);
  finder.OnUnlockUpdate = TNotifyEvent::Of<&THost::Unlock>(&host);
  finder.OnStartReplace = TNotifyEvent::Of<&THost::Start>(&host);
  finder.OnEndReplace = TNotifyEvent::Of<&THost::End>(&host);

  TOurRun run;
  TPaintCounter counter(window);
  host.counter = &counter;
  const Clock::time_point start = Clock::now();
  if (!finder.ReplaceForward(window.GetActiveView(), {0, 0}, static_cast<int32_t>(std::size(kReplacement) - 1),
                             kReplacement))
    throw std::runtime_error("the replace did not start");
  Settle();
  run.replace = Seconds(start);
  run.paintsWhileReplacing = host.paintsWhileReplacing;
  run.paintsAtEnd = counter.paints - host.paintsWhileReplacing;
  TLinePosition found;
  if (finder.FindForward(nullptr, {0, 0}, found)) throw std::runtime_error("a match is left after the replace");

  const Clock::time_point undoStart = Clock::now();
  if (!window.GetActiveView()->Undo()) throw std::runtime_error("nothing to undo");
  Settle();
  run.undo = Seconds(undoStart);
  if (expectMatch && !finder.FindForward(nullptr, {0, 0}, found)) throw std::runtime_error("the undo left no match");
  finder.SetMOXWindow(nullptr);
  window.SetParserPackage(nullptr);
  return run;
}

// sed as a whole process, its output to a file beside the input.
double RunSed(const fs::path& file) {
  const fs::path out = fs::path(file).concat(".sed");
  // The child would write out what the parent has not yet.
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (!freopen(out.c_str(), "wb", stdout)) _exit(126);
    setenv("LC_ALL", "C", 1);
    execlp("sed", "sed", "-e", "s/print/PRINT/g", file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = Seconds(start);
  fs::remove(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sed failed");
  return seconds;
}

void Bench(const TCase& what, int runs) {
  const std::string bytes = ReadFile(what.file);
  const size_t matches = CountOf(bytes, "print");
  const std::string loadBefore = LoadAverage();
  std::vector<double> undos;
  std::vector<int> during;
  std::vector<int> atEnd;
  const std::vector<TRunStats> times = RunInterleaved(
      {[&] {
         const TOurRun run = RunOurs(what, matches > 0);
         undos.push_back(run.undo);
         during.push_back(run.paintsWhileReplacing);
         atEnd.push_back(run.paintsAtEnd);
         return run.replace;
       },
       [&] { return RunSed(what.file); }},
      runs);
  // The warm-up's undo is not one of the timed runs.
  undos.erase(undos.begin());
  during.erase(during.begin());
  atEnd.erase(atEnd.begin());
  const TRunStats undo = StatsOf(undos);
  std::printf("%s: %.1f MB, %zu matches of \"print\"; load average %s before, %s after\n", what.label.c_str(),
              static_cast<double>(bytes.size()) / 1e6, matches, loadBefore.c_str(), LoadAverage().c_str());
  std::printf("  %-28s %s\n", "ours, replace all", FormatSeconds(times[0]).c_str());
  std::printf("  %-28s %s\n", "ours, one undo of it", FormatSeconds(undo).c_str());
  std::printf("  %-28s %s\n", "sed -e 's/print/PRINT/g'", FormatSeconds(times[1]).c_str());
  std::printf("  replace / sed %.2fx, undo / sed %.2fx\n", MedianRatio(times[0], times[1]), MedianRatio(undo, times[1]));
  std::printf("  paint events of the editor window's parts while replacing %d-%d, in the repaint at the end %d-%d\n",
              *std::min_element(during.begin(), during.end()), *std::max_element(during.begin(), during.end()),
              *std::min_element(atEnd.begin(), atEnd.end()), *std::max_element(atEnd.begin(), atEnd.end()));
}

bool EndsWith(const std::string& text, const char* tail) {
  const size_t length = std::strlen(tail);
  return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

int Run(int argc, char** argv) {
  QApplication application(argc, argv);
  int runs = kTimedRuns;
  std::vector<TCase> cases;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      char* end = nullptr;
      runs = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (*end || runs < kMinRuns) runs = 0;
    } else if (!argument.empty() && argument[0] != '-') {
      const bool perl = EndsWith(argument, ".pl") || EndsWith(argument, ".pm") || EndsWith(argument, ".cgi");
      cases.push_back({argument, argument, TCharCode::ccUTF8n, perl});
    } else {
      runs = 0;
    }
    if (runs == 0) {
      std::fprintf(stderr, "usage: replace_bench [--runs N (at least %d)] [FILE...]\n", kMinRuns);
      return 2;
    }
  }
  const fs::path folder = fs::temp_directory_path() / ("qm-replace-bench-" + std::to_string(getpid()));
  // The written files go whatever ends the run.
  struct TFolderRemover {
    const fs::path& folder;
    ~TFolderRemover() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } remover{folder};
  if (cases.empty()) {
    fs::create_directories(folder);
    WriteFile(folder / "modules.pl", PerlLines(kPerlLines));
    WriteFile(folder / "manpages-ja.sjis.txt", SjisText());
    cases.push_back({"perl 200k lines", folder / "modules.pl", TCharCode::ccUTF8n, true});
    cases.push_back({"sjis 100MB", folder / "manpages-ja.sjis.txt", TCharCode::ccSJIS, false});
  }
  for (const TCase& what : cases) Bench(what, runs);
  PrintRunNote(runs);
  return 0;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  return qm::bench::RunReportingErrors("replace_bench", [&] { return qm::bench::Run(argc, argv); });
}
