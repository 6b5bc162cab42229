// Key press to repaint in the editor window the test program builds (a TMOXWindowEx, offscreen),
// on documents of 1 k, 100 k and 1 M lines and on a 100 MB Shift_JIS file, each as plain text and
// with the Perl parser package, wrapping at 80 columns and without wrapping (4,096). Every figure
// is printed beside the 1 k-line figure of the same case in the same run: the floor an edit should
// cost at any size.
//
//   editing_bench [--runs N] [--max-lines N] [--no-sjis] [--only 1k|100k|1M|sjis] [FILE]
//
// The lines are those of FILE (UTF-8, a Perl script or any text), repeated or cut to each size, and
// the Shift_JIS file is its text that Shift_JIS can hold, repeated to 100 MB; without FILE, the
// installed perl's modules and the Japanese manual pages. --runs is the key presses timed in each
// case (every run does the same work); --max-lines leaves out the bigger documents (and the
// Shift_JIS file) for a quick run; --only measures one document (the floor is then missing).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>

#include "bench/common/BenchArguments.h"
#include "bench/convert/BenchText.h"
#include "bench/common/ReportingMain.h"
#include "editor/control/MOXDocInterface.h"
#include "editor/control/MOXView.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindowEx.h"
#include "foundation/CharCode.h"
#include "perl/highlight/PerlParserPackage.h"
#include "tests/perl/highlight/InstalledPerlModules.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Enough presses that the p99 is not the slowest one.
constexpr int kDefaultPresses = 200;
constexpr int kPasteLines = 1000;
constexpr size_t kSjisSize = 100 * 1024 * 1024;
constexpr int kWrapColumns = 80;
constexpr int kNoWrapColumns = 4096;

struct TOptions {
  int64_t maxLines = INT64_MAX;
  bool sjis = true;
  std::string only;
  int presses = kDefaultPresses;
  // Empty for the installed perl's modules and the Japanese manual pages.
  fs::path input;
};

struct TFigure {
  double p50 = 0;
  double p99 = 0;
  int samples = 0;
};

// case name -> document label -> figure, in the order they were measured.
struct TResults {
  std::vector<std::string> cases;
  std::vector<std::string> documents;
  std::map<std::string, std::map<std::string, TFigure>> figures;
  void Add(const std::string& what, const std::string& document, const TFigure& figure) {
    if (std::find(cases.begin(), cases.end(), what) == cases.end()) cases.push_back(what);
    if (std::find(documents.begin(), documents.end(), document) == documents.end()) documents.push_back(document);
    figures[what][document] = figure;
  }
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file && !file.eof()) throw std::runtime_error("cannot read " + path.string());
  return text;
}

// The text whose lines make the documents, its last line ended too.
std::string SourceText(const TOptions& options) {
  std::string text = options.input.empty() ? test::InstalledPerlModulesText() : ReadFile(options.input);
  if (text.empty())
    throw std::runtime_error(options.input.empty() ? "no .pm files found" : options.input.string() + " is empty");
  if (text.back() != '\n') text += '\n';
  return text;
}

// The source's lines from its start, over again as often as needed, cut at `lines`.
std::string LinesOf(const std::string& source, int64_t lines) {
  std::string text;
  int64_t count = 0;
  size_t at = 0;
  while (count < lines) {
    const size_t end = source.find('\n', at);
    text.append(source, at, end - at + 1);
    ++count;
    at = end + 1 >= source.size() ? 0 : end + 1;
  }
  text.pop_back();
  return text;
}

// `utf8` in Shift_JIS (what it cannot hold left out), repeated to 100 MB, cut at a line end.
void WriteSjisFile(const fs::path& path, const std::string& utf8) {
  const std::string unit = Utf16LeTo(Utf16TextWritableIn(utf8, {"CP932"}), "CP932");
  if (unit.find('\n') == std::string::npos) throw std::runtime_error("no line of the text can be written in Shift_JIS");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  size_t written = 0;
  while (written + unit.size() <= kSjisSize) {
    file.write(unit.data(), static_cast<std::streamsize>(unit.size()));
    written += unit.size();
  }
  const size_t cut = unit.rfind('\n', kSjisSize - written);
  if (cut != std::string::npos) file.write(unit.data(), static_cast<std::streamsize>(cut + 1));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

TFigure Percentiles(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    const size_t index = std::min(samples.size() - 1, static_cast<size_t>(q * static_cast<double>(samples.size())));
    return samples[index];
  };
  return {at(0.5), at(0.99), static_cast<int>(samples.size())};
}

// One window on one file, measured key press by key press.
class TBenchWindow {
public:
  // The wrap is set before the load, as a user's settings are.
  TBenchWindow(const fs::path& file, TCharCode code, bool wrap) {
    window_.Kernel().SetReturnStyle(TReturnStyle::rsLF);
    window_.Kernel().SetMaxLength(wrap ? kWrapColumns : kNoWrapColumns);
    if (!window_.Doc().LoadFromFile(file, code, TCharCode::ccUnknown))
      throw std::runtime_error("cannot load " + file.string() + ": " + window_.Kernel().Document().LastFileError().Text);
    window_.resize(560, 360);
    window_.show();
    window_.FocusActivePane();
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(Pane(), &focus);
    Settle();
  }
  ~TBenchWindow() { window_.SetParserPackage(nullptr); }

  void SetPerl(bool on) {
    window_.SetParserPackage(on ? &perl_ : nullptr);
    Settle();
  }
  int32_t Lines() { return window_.Kernel().Document().LogicalLineCount(); }
  // Seconds to switch wrapping on or off in the loaded document, repaint included.
  double SwitchWrap(bool wrap) {
    const Clock::time_point start = Clock::now();
    window_.Kernel().SetMaxLength(wrap ? kWrapColumns : kNoWrapColumns);
    Settle();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  void PlaceCaretAtLine(int32_t line, bool lineEnd) {
    TMOXView& view = *window_.GetActiveView();
    int32_t row = 0;
    if (!view.LineToRow(line, row)) throw std::runtime_error("no row for line " + std::to_string(line));
    const TLinePosition caret{row, lineEnd ? INT32_MAX / 2 : 0};
    view.SetSelection({TSelectionMode::None, caret, caret, caret});
    view.ScrollToCaret();
    Settle();
  }

  // Milliseconds from the key press to the end of the repaint it caused.
  double Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    const Clock::time_point start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(Pane(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(Pane(), &release);
    Settle();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

private:
  TMOXPane* Pane() { return window_.GetActivePane(); }
  static void Settle() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }

  TPerlParserPackage perl_;
  TMOXWindowEx window_;
};

// The same number of samples whatever they cost, so that every run does the same work.
template <typename Sample>
TFigure Measure(int presses, Sample sample) {
  std::vector<double> samples;
  while (static_cast<int>(samples.size()) < presses) sample(samples);
  return Percentiles(samples);
}

void MeasureDocument(TBenchWindow& window, const std::string& label, const std::string& mode, const TOptions& options,
                     TResults& results) {
  const int32_t lines = window.Lines();
  const struct {
    const char* name;
    int32_t line;
  } places[] = {{"top", 0}, {"middle", lines / 2}, {"end", lines - 1}};
  for (const auto& place : places) {
    window.PlaceCaretAtLine(place.line, place.line == lines - 1);
    // A letter, then Backspace takes it away: the document ends as it began.
    bool letter = true;
    const TFigure figure = Measure(options.presses, [&](std::vector<double>& samples) {
      samples.push_back(letter ? window.Press(Qt::Key_X, Qt::NoModifier, "x") : window.Press(Qt::Key_Backspace));
      letter = !letter;
    });
    results.Add(mode + " type at " + place.name, label, figure);
  }
  // Each PageDown from the middle, a PageUp back (not measured).
  window.PlaceCaretAtLine(lines / 2, false);
  results.Add(mode + " PageDown", label, Measure(options.presses, [&](std::vector<double>& samples) {
                samples.push_back(window.Press(Qt::Key_PageDown));
                window.Press(Qt::Key_PageUp);
              }));
  window.PlaceCaretAtLine(0, false);
  TFigure toEnd;
  TFigure toTop;
  {
    std::vector<double> ends;
    std::vector<double> tops;
    while (static_cast<int>(ends.size()) < options.presses) {
      ends.push_back(window.Press(Qt::Key_End, Qt::ControlModifier));
      tops.push_back(window.Press(Qt::Key_Home, Qt::ControlModifier));
    }
    toEnd = Percentiles(ends);
    toTop = Percentiles(tops);
  }
  results.Add(mode + " Ctrl+End", label, toEnd);
  results.Add(mode + " Ctrl+Home", label, toTop);
  std::vector<double> pastes;
  std::vector<double> undos;
  while (static_cast<int>(pastes.size()) < options.presses) {
    window.PlaceCaretAtLine(lines / 2, false);
    pastes.push_back(window.Press(Qt::Key_V, Qt::ControlModifier));
    undos.push_back(window.Press(Qt::Key_Z, Qt::ControlModifier));
  }
  if (window.Lines() != lines) throw std::runtime_error("the undo of a paste left a different line count");
  results.Add(mode + " paste 1,000 lines", label, Percentiles(pastes));
  results.Add(mode + " undo of the paste", label, Percentiles(undos));
}

void MeasureFile(const fs::path& file, TCharCode code, const std::string& label, const TOptions& options,
                 TResults& results) {
  const Clock::time_point start = Clock::now();
  for (const bool wrap : {false, true}) {
    const Clock::time_point loadStart = Clock::now();
    TBenchWindow window(file, code, wrap);
    std::printf("%-10s %d lines loaded in %.1f s%s\n", label.c_str(), window.Lines(),
                std::chrono::duration<double>(Clock::now() - loadStart).count(), wrap ? ", wrapping at 80" : "");
    std::fflush(stdout);
    for (const bool perl : {false, true}) {
      window.SetPerl(perl);
      const std::string mode = std::string(perl ? "perl" : "plain") + (wrap ? " wrap" : "     ");
      MeasureDocument(window, label, mode, options, results);
    }
    if (!wrap) {
      // Once per document: every line broken into rows again, with the parser package attached.
      const double on = window.SwitchWrap(true);
      const double off = window.SwitchWrap(false);
      std::printf("%-10s wrapping at 80 switched on in %.2f s, off in %.2f s (Perl)\n", label.c_str(), on, off);
      std::fflush(stdout);
    }
  }
  std::printf("%-10s measured in %.1f s\n", label.c_str(), std::chrono::duration<double>(Clock::now() - start).count());
  std::fflush(stdout);
}

void Print(const TResults& results) {
  std::printf("\nkey press to repaint, ms (p50 / p99); beside each, the 1 k-line figure of the same case (the floor)\n");
  std::printf("and the ratio of the p50s; aim: within 2x the floor, p99 under 16 ms\n\n");
  std::printf("%-28s %-10s %9s %9s %6s   %9s %9s %7s\n", "case", "document", "p50", "p99", "n", "floor p50",
              "floor p99", "x floor");
  int misses = 0;
  for (const std::string& what : results.cases) {
    const auto& byDocument = results.figures.at(what);
    const auto floor = byDocument.find("1k");
    for (const std::string& document : results.documents) {
      const auto found = byDocument.find(document);
      if (found == byDocument.end()) continue;
      const TFigure& figure = found->second;
      const double floorP50 = floor != byDocument.end() ? floor->second.p50 : 0;
      const double floorP99 = floor != byDocument.end() ? floor->second.p99 : 0;
      const double ratio = floorP50 > 0 ? figure.p50 / floorP50 : 0;
      const bool miss = figure.p99 >= 16.0 || (ratio > 2.0 && figure.p50 > 1.0);
      if (miss) ++misses;
      std::printf("%-28s %-10s %9.2f %9.2f %6d   %9.2f %9.2f %6.1fx%s\n", what.c_str(), document.c_str(), figure.p50,
                  figure.p99, figure.samples, floorP50, floorP99, ratio, miss ? "  <-" : "");
    }
  }
  std::printf("\n%d figures miss the aim (marked <-; a ratio counts only above 1 ms)\n", misses);
}

// This benchmark's own options are taken out here; the shared parser reads "--runs N" and the file.
bool ParseOptions(int argc, char** argv, TOptions& options) {
  std::vector<char*> rest{argv[0]};
  for (int index = 1; index < argc; ++index) {
    const std::string word = argv[index];
    if (word == "--no-sjis") {
      options.sjis = false;
    } else if (word == "--only" && index + 1 < argc) {
      options.only = argv[++index];
      if (options.only != "1k" && options.only != "100k" && options.only != "1M" && options.only != "sjis") return false;
    } else if (word == "--max-lines" && index + 1 < argc) {
      char* end = nullptr;
      options.maxLines = std::strtoll(argv[++index], &end, 10);
      if (*end || options.maxLines < 1000) return false;
    } else {
      rest.push_back(argv[index]);
    }
  }
  TBenchArguments arguments;
  if (!ParseBenchArguments(static_cast<int>(rest.size()), rest.data(), "editing_bench",
                           "one UTF-8 file whose lines make the documents", arguments))
    return false;
  if (arguments.Inputs.size() > 1) return false;
  // The shared parser's default is the peer benchmarks' few runs; a percentile needs more presses.
  if (std::find(rest.begin(), rest.end(), std::string_view("--runs")) != rest.end()) options.presses = arguments.Runs;
  if (!arguments.Inputs.empty()) {
    options.input = arguments.Inputs.front();
    if (!fs::is_regular_file(options.input)) return false;
  }
  return true;
}

int Run(int argc, char** argv) {
  QApplication application(argc, argv);
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: editing_bench [--runs N (key presses timed in each case, %d by default)] "
                 "[--max-lines N (at least 1000)] [--no-sjis] [--only 1k|100k|1M|sjis] [FILE]\n",
                 kDefaultPresses);
    return 2;
  }
  const Clock::time_point runStart = Clock::now();
  std::printf("lines of %s; load average at the start: %s\n",
              options.input.empty() ? "the installed perl's modules" : options.input.c_str(), LoadAverage().c_str());
  const fs::path folder = fs::temp_directory_path() / ("qm-editing-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  TResults results;
  try {
    // 1,000 lines of text on the clipboard for the paste.
    const std::string source = SourceText(options);
    QApplication::clipboard()->setText(QString::fromStdString(LinesOf(source, kPasteLines) + "\n"));
    for (const int64_t lines : {int64_t{1000}, int64_t{100000}, int64_t{1000000}}) {
      const std::string label = lines >= 1000000 ? std::to_string(lines / 1000000) + "M" : std::to_string(lines / 1000) + "k";
      if (lines > options.maxLines || (!options.only.empty() && options.only != label)) continue;
      const fs::path file = folder / ("lines-" + label + ".pl");
      WriteFile(file, LinesOf(source, lines));
      MeasureFile(file, TCharCode::ccUTF8n, label, options, results);
      fs::remove(file);
    }
    if (options.sjis && options.maxLines >= 1000000 && (options.only.empty() || options.only == "sjis")) {
      const fs::path file = folder / "text.sjis.txt";
      WriteSjisFile(file, options.input.empty() ? JapaneseManualPages() : source);
      MeasureFile(file, TCharCode::ccSJIS, "sjis 100MB", options, results);
      fs::remove(file);
    }
  } catch (...) {
    fs::remove_all(folder);
    throw;
  }
  fs::remove_all(folder);
  Print(results);
  std::printf("%d key presses timed in each case; the whole run %.0f s; load average at the end: %s\n",
              options.presses, std::chrono::duration<double>(Clock::now() - runStart).count(), LoadAverage().c_str());
  return 0;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  return qm::bench::RunReportingErrors("editing_bench", [&] { return qm::bench::Run(argc, argv); });
}
