// A script's output on the output page: perl writes about 100 MB of Japanese UTF-8 lines to a
// pipe, which the program's own pipe reader reads in 4,096-byte pieces and hands, on the GUI
// thread, to an output page shown on the offscreen platform, as a run does. Beside it, in the same
// run, the same script writes its lines to a file. Then the page's code changes to EUC-JP, so that
// it decodes every byte received again, beside iconv decoding the same bytes from EUC-JP, and
// beside the document's own part of it: the same text inserted alone into the same page.
// Wall and CPU seconds both: the machine may be shared, and CPU time is what the work costs.
//
// The page runs in a child process of its own and the peers each in theirs, so that every peak
// resident size belongs to what it measures; the page's peak is read from /proc/self/status
// (VmHWM), reset before each phase through /proc/self/clear_refs.
//
//   output_bench [--bytes N] [--runs 1|3]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QString>

#include "bench/common/BenchArguments.h"
#include "bench/common/RunStats.h"
#include "bench/common/ReportingMain.h"
#include "editor/codes/QnFilteringReader.h"
#include "editor/document/MOXDocument.h"
#include "editor/document/UnitsReader.h"
#include "editor/window/MOXWindowEx.h"
#include "foundation/OutputMonitorThread.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "platform/gui/GuiCallQueueQt.h"

extern char** environ;

namespace qm::bench {
namespace {

namespace fs = std::filesystem;

const fs::path kScript = QM_OUTPUT_SCRIPT;
constexpr int64_t kDefaultBytes = 100 * 1024 * 1024;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// A "Vm...:" figure of /proc/self/status in MB; 0 when it is missing.
double StatusMegabytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
  }
  return 0;
}

// Starts the peak resident size afresh from the present one.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

struct TMeasure {
  double seconds = 0;
  double cpuSeconds = 0;
  double peakMegabytes = 0;
  bool ok = false;
};

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU time of this process's threads so far.
double OwnCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return CpuSeconds(usage);
}

// Runs argv with its standard output going to outputPath and waits for it.
TMeasure RunProgram(const std::vector<std::string>& argv, const std::string& outputPath) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const double start = Now();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
  return {Now() - start, CpuSeconds(usage), static_cast<double>(usage.ru_maxrss) / 1024.0,
          WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// What the page's child process sends back.
struct TPageFigures {
  double baseMegabytes = 0;
  TMeasure receive;
  TMeasure decode;
  // The document's share of decode; its peak is not measured.
  TMeasure insert;
  double received = 0;
  bool textMatches = false;
};

// The pipe reader's receiver: each piece goes to the page, the end ends the run.
class TPageFeed {
public:
  TPageFeed(TLogFrame& page, QEventLoop& loop) : page_(page), loop_(loop) {}
  void Read(const char* buffer, int32_t count) { page_.Append(buffer, count); }
  void End() {
    page_.SetReceiving(false);
    endTime = Now();
    loop_.quit();
  }
  double endTime = 0;

private:
  TLogFrame& page_;
  QEventLoop& loop_;
};

// The document's whole text.
std::u16string DocumentText(TLogFrame& page) {
  TMOXDocument& document = page.MOXWindowEx1().Config().Kernel().Document();
  const TLinePosition end = document.EndPosition();
  std::u16string text(static_cast<size_t>(document.GetText({0, 0}, end)), u'\0');
  document.GetText({0, 0}, end, text.data(), static_cast<int64_t>(text.size()));
  return text;
}

std::u16string FileAsUtf16(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdU16String();
}

// In the page's child: the run into the page, then the change of code. The file the script wrote
// in the same run is the text the page must show.
TPageFigures MeasurePage(int64_t bytes, const fs::path& written) {
  TPageFigures figures;
  int argc = 1;
  char name[] = "output_bench";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  TGuiCallQueueQt callQueue;

  auto* page = new TLogFrame();
  page->MOXDocManager1().SetNewDocTitle("Output1");
  page->SetOutputCharCode(TCharCode::ccUTF8n);
  page->resize(1024, 768);
  page->show();
  QApplication::processEvents();

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string bytesText = std::to_string(bytes);
  const std::string script = kScript.string();
  char perl[] = "perl";
  char* perlArgs[] = {perl, const_cast<char*>(script.c_str()), const_cast<char*>(bytesText.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);

  QEventLoop loop;
  TPageFeed feed(*page, loop);
  TOutputMonitorThread reader;
  reader.Synchronized = true;
  reader.OnRead = TMethod<void(const char*, int32_t)>::Of<&TPageFeed::Read>(&feed);
  reader.OnEnd = TMethod<void()>::Of<&TPageFeed::End>(&feed);

  figures.baseMegabytes = StatusMegabytes("VmRSS:");
  ResetPeak();
  const double start = Now();
  const double startCpu = OwnCpuSeconds();
  page->SetReceiving(true);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, perl, &actions, nullptr, perlArgs, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (failed != 0) throw std::runtime_error(std::string("cannot start perl: ") + std::strerror(failed));
  reader.SetPipe(ends[0]);
  loop.exec();
  figures.receive.seconds = feed.endTime - start;
  figures.receive.cpuSeconds = OwnCpuSeconds() - startCpu;
  figures.receive.peakMegabytes = StatusMegabytes("VmHWM:");
  int status = 0;
  waitpid(pid, &status, 0);
  figures.received = static_cast<double>(page->ReceivedSize());
  figures.receive.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                        page->ReceivedSize() == static_cast<int64_t>(fs::file_size(written));

  // The page paints what it shows before the change, as it would between a run and a click.
  QApplication::processEvents();
  ResetPeak();
  const double decodeStart = Now();
  const double decodeStartCpu = OwnCpuSeconds();
  page->SetOutputCharCode(TCharCode::ccEUCJP);
  figures.decode.seconds = Now() - decodeStart;
  figures.decode.cpuSeconds = OwnCpuSeconds() - decodeStartCpu;
  figures.decode.peakMegabytes = StatusMegabytes("VmHWM:");
  figures.decode.ok = page->MOXDocManager1().CharCode() == TCharCode::ccEUCJP &&
                      page->ReceivedSize() == static_cast<int64_t>(figures.received);

  // The floor of decoding again: the text it gave inserted anew into the same page's document,
  // at its end, in as many pieces as the page decoded.
  {
    const std::u16string text = DocumentText(*page);
    TMOXDocument& document = page->MOXWindowEx1().Config().Kernel().Document();
    document.Clear();
    const int64_t size = static_cast<int64_t>(text.size());
    const int64_t pieces = std::max<int64_t>(1, (page->ReceivedSize() + TQnFilteringReader::kPieceSize - 1) /
                                                    TQnFilteringReader::kPieceSize);
    const int64_t pieceUnits = std::max<int64_t>(1, (size + pieces - 1) / pieces);
    const double insertStart = Now();
    const double insertStartCpu = OwnCpuSeconds();
    for (int64_t at = 0; at < size; at += pieceUnits) {
      const int64_t units = std::min(pieceUnits, size - at);
      TUnitsReader reader(text.data() + at, units);
      TLinePosition newEnd;
      document.InsertText(document.EndPosition(), newEnd, units, &TUnitsReader::ReadProc, &reader);
    }
    figures.insert.seconds = Now() - insertStart;
    figures.insert.cpuSeconds = OwnCpuSeconds() - insertStartCpu;
    figures.insert.peakMegabytes = -1;
    figures.insert.ok = document.CharCount() == size;
  }

  // Checked after every measure: the text the UTF-8 output shows equals the file's.
  page->SetOutputCharCode(TCharCode::ccUTF8n);
  figures.textMatches = DocumentText(*page) == FileAsUtf16(written);
  delete page;
  return figures;
}

// Runs the page's measure in a child process and returns its figures.
TPageFigures PageInChild(int64_t bytes, const fs::path& written) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(ends[0]);
    int code = 0;
    try {
      const TPageFigures figures = MeasurePage(bytes, written);
      code = write(ends[1], &figures, sizeof figures) == sizeof figures ? 0 : 3;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "output_bench (page): %s\n", error.what());
      code = 1;
    }
    _exit(code);
  }
  ::close(ends[1]);
  TPageFigures figures;
  const bool got = read(ends[0], &figures, sizeof figures) == sizeof figures;
  ::close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the page's process failed");
  return figures;
}

struct TRun {
  TMeasure file;
  TPageFigures page;
  TMeasure iconv;
};

TRun MeasureOnce(int64_t bytes, const fs::path& folder) {
  TRun run;
  const fs::path written = folder / "output.txt";
  run.file = RunProgram({"perl", kScript.string(), std::to_string(bytes)}, written.string());
  if (!run.file.ok) throw std::runtime_error("perl could not write " + written.string());
  run.page = PageInChild(bytes, written);
  run.iconv = RunProgram({"iconv", "-c", "-f", "EUC-JP", "-t", "UTF-16LE", written.string()}, "/dev/null");
  return run;
}

// Each figure's statistics over the runs, by itself; the peak is the median.
struct TFigure {
  TRunStats seconds;
  TRunStats cpuSeconds;
  double peakMegabytes = 0;
  bool ok = true;
};

TFigure Figure(const std::vector<TRun>& runs, const std::function<TMeasure(const TRun&)>& measure) {
  auto stats = [&](double TMeasure::*figure) {
    std::vector<double> values;
    for (const TRun& run : runs) values.push_back(measure(run).*figure);
    return StatsOf(values);
  };
  bool ok = true;
  for (const TRun& run : runs) ok = ok && measure(run).ok;
  return {stats(&TMeasure::seconds), stats(&TMeasure::cpuSeconds), stats(&TMeasure::peakMegabytes).Median, ok};
}

// A peak below 0 was not measured.
void Row(const char* what, const TFigure& figure, const char* note) {
  std::printf("%-62s %-24s %-24s ", what, FormatSeconds(figure.seconds).c_str(), FormatSeconds(figure.cpuSeconds).c_str());
  if (figure.peakMegabytes < 0)
    std::printf("%9s  %s\n", "", note);
  else
    std::printf("%9.1f  %s\n", figure.peakMegabytes, note);
}

// --bytes: the size of the output; --runs: the timed runs after the warm-up (5 unless given).
bool ParseOptions(int argc, char** argv, int64_t& bytes, int& runs) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    char* end = nullptr;
    if (option == "--bytes") {
      bytes = std::strtoll(argv[++i], &end, 10);
      if (*end || bytes < 1024) return false;
    } else if (option == "--runs") {
      runs = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (*end || runs < 1 || runs > 100) return false;
    } else {
      return false;
    }
  }
  return true;
}

int Run(int argc, char** argv) {
  int64_t bytes = kDefaultBytes;
  int runs = kTimedRuns;
  if (!ParseOptions(argc, argv, bytes, runs)) {
    std::fprintf(stderr, "usage: output_bench [--bytes N (at least 1024)] [--runs N]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path folder = fs::temp_directory_path() / ("qm-output-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // Qt wants a private runtime folder and complains on every start without one.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  // One untimed warm-up, then the timed runs; within each, the contenders take turns.
  MeasureOnce(bytes, folder);
  std::vector<TRun> results;
  while (static_cast<int>(results.size()) < runs) results.push_back(MeasureOnce(bytes, folder));
  fs::remove_all(folder);

  const double outputMegabytes = Megabytes(static_cast<double>(bytes));
  std::printf("Output of %.1f MB of Japanese UTF-8 lines from perl (%s).\n"
              "Wall seconds; CPU seconds and peak resident MB of the process doing the work. The page's\n"
              "process holds the GUI thread and the pipe reader, not perl; perl's and iconv's peaks include\n"
              "their launcher's %.0f MB, which the kernel keeps across the exec.\n\n",
              outputMegabytes, kScript.filename().c_str(), StatusMegabytes("VmHWM:"));
  PrintRunNote(runs);
  std::printf("%-62s %-24s %-24s %9s\n", "what", "seconds", "CPU s", "peak MB");
  const TFigure file = Figure(results, [](const TRun& r) { return r.file; });
  const TFigure page = Figure(results, [](const TRun& r) { return r.page.receive; });
  const TFigure decode = Figure(results, [](const TRun& r) { return r.page.decode; });
  const TFigure insert = Figure(results, [](const TRun& r) { return r.page.insert; });
  const TFigure iconv = Figure(results, [](const TRun& r) { return r.iconv; });
  std::vector<double> bases;
  for (const TRun& run : results) bases.push_back(run.page.baseMegabytes);
  std::sort(bases.begin(), bases.end());
  bool text = true;
  for (const TRun& run : results) text = text && run.page.textMatches;
  const bool ok = file.ok && page.ok && decode.ok && insert.ok && iconv.ok;

  Row("perl script > file (start to exit)", file, "perl's own peak");
  Row("perl script | pipe reader -> output page, UTF-8 (start to end)", page, "whole process, Qt included");
  std::printf("%-62s %-24s %-24s %9.1f  %s\n", "  the same process before the run", "", "", bases[bases.size() / 2],
              "Qt and the empty page");
  Row("output page: code to EUC-JP, all received bytes decoded again", decode, "whole process");
  Row("  of which the document's floor: its text inserted alone", insert, "same page, same pieces");
  Row("iconv -c -f EUC-JP -t UTF-16LE (the same bytes) > /dev/null", iconv, "iconv's own peak");
  std::printf("\npage / file: %.2fx wall, %.2fx CPU (aim 3x)   decode again / iconv: %.2fx wall, %.2fx CPU (aim 2x)\n"
              "peak / output: %.2f (aim below 1)\n",
              MedianRatio(page.seconds, file.seconds), MedianRatio(page.cpuSeconds, file.cpuSeconds),
              MedianRatio(decode.seconds, iconv.seconds), MedianRatio(decode.cpuSeconds, iconv.cpuSeconds),
              page.peakMegabytes / outputMegabytes);
  std::printf("every byte received and decoded: %s; the page's UTF-8 text equals the file's: %s\n",
              ok ? "yes" : "NO", text ? "yes" : "NO");
  std::printf("load average (1, 5, 15 min) at the end: %s\n", LoadAverage().c_str());
  std::printf(
      "\nRows: (1) perl started to perl exited, its lines going to a file in the temporary folder.\n"
      "(2) The same perl started to the page's end of run: every piece the pipe reader read (4,096 bytes at most)\n"
      "    handed to the page on the GUI thread, kept, decoded as UTF-8 and appended to its document, which\n"
      "    repaints as it grows; CPU of the page's process (GUI thread and pipe reader), perl not included.\n"
      "(3) The page's code set to EUC-JP: the kept bytes read back in 64 KiB pieces, decoded, and the emptied\n"
      "    document filled again. (4) Row 3's text alone inserted again into the same emptied document in as\n"
      "    many pieces: what the document costs without any decoding. (5) iconv decoding the file of row 1\n"
      "    from EUC-JP (invalid bytes dropped) into nothing: the decoding alone.\n");
  return ok && text ? 0 : 1;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  return qm::bench::RunReportingErrors("output_bench", [&] { return qm::bench::Run(argc, argv); });
}
