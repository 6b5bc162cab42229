// The installed font families on the offscreen platform: TFontFamilies::Update (fontconfig's
// list, the character sets, sorting by the locale, the sizes) beside the peer, the process
// `fc-list : family style spacing lang` listing the same fonts, in the same run. Our figure is
// inside the running program, whose fontconfig has its caches loaded; the peer starts afresh each
// time, as a user's listing would. Figures: milliseconds per listing, median, min and max over the
// runs, and the ratio to the peer's median.
//
//   fonts_bench [--runs N]
#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QProcess>

#include "bench/common/RunStats.h"
#include "ui/FontFamilies.h"

namespace qm::bench {
namespace {

double Seconds(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The lines fc-list printed; -1 when it did not run.
int RunFcList() {
  QProcess process;
  process.start(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("family"), QStringLiteral("style"),
                                            QStringLiteral("spacing"), QStringLiteral("lang")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return -1;
  return int(process.readAllStandardOutput().count('\n'));
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  using namespace qm::bench;
  int runs = 0;
  if (!ParseRunsArgument(argc, argv, "fonts_bench", runs)) return 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (RunFcList() < 0) {
    std::fprintf(stderr, "fonts_bench: fc-list did not run (install fontconfig)\n");
    return 1;
  }
  qm::TFontFamilies families;
  int lines = 0;
  const std::vector<TRunStats> times = RunInterleaved(
      {[&] { return Seconds([&] { families.Update(); }); }, [&] { return Seconds([&] { lines = RunFcList(); }); }},
      runs);
  PrintRunNote(runs);
  std::printf("%-48s %-30s %8s\n", "listing of", "per listing", "/ peer");
  std::printf("%-48s %-30s %8.3f\n", "TFontFamilies::Update", FormatSeconds(times[0], "ms", 1e3).c_str(),
              MedianRatio(times[0], times[1]));
  std::printf("%-48s %-30s %8.3f\n", "peer: fc-list : family style spacing lang", FormatSeconds(times[1], "ms", 1e3).c_str(),
              1.0);
  std::printf("%d families; fc-list printed %d fonts\n", families.Count(), lines);
  return 0;
}
