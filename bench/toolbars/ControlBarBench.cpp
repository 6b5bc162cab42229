// Control-bar layout on the offscreen platform. For 8 and 32 bands: the row arithmetic alone
// laying every band out from scratch, one band-drag step (a band moved to another place and the
// rows laid out again), and our bar widget laying its bands out again after its width changed;
// beside them, in the same run, the peer: a QMainWindow laying out as many QToolBars after its
// width changed. After a warm-up the cases take turns over the timed runs; the figures are
// microseconds per layout: median, min and max over the runs, and the ratio to the peer's median.
//
//   controlbar_bench [--runs N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

#include "bench/common/RunStats.h"
#include "ui/ControlBarRows.h"
#include "ui/XControlBar.h"

namespace qm::bench {
namespace {


constexpr int kBandWidth = 120;
constexpr int kActionsPerToolBar = 5;

// Bands 120 pixels wide, four to a row of 800 pixels at first, one gap in every row.
std::vector<TBandControl> Bands(int count, std::vector<int>& keys) {
  keys.assign(static_cast<size_t>(count), 0);
  std::vector<TBandControl> bands;
  for (int i = 0; i < count; ++i)
    bands.push_back({&keys[static_cast<size_t>(i)], {11 + (i % 4) * (kBandWidth + 20), 2 + (i / 4) * 26, kBandWidth, 22},
                     true, 60});
  return bands;
}

struct TRowsCase {
  explicit TRowsCase(int count) : controls(Bands(count, keys)) {}
  void Layout() {
    rows.Clear();
    sink += rows.Layout(controls, 800, nullptr).size();
  }
  std::vector<int> keys;
  std::vector<TBandControl> controls;
  TControlBarRows rows;
  size_t sink = 0;
};

// One step of a band drag: the first band's frame moves along and across the rows.
struct TDragCase {
  explicit TDragCase(int count) : controls(Bands(count, keys)) { rows.Layout(controls, 800, nullptr); }
  void Step() {
    step = (step + 1) % 16;
    controls[0].bounds.left = 11 + step * 37;
    controls[0].bounds.top = 2 + (step % 3) * 26;
    sink += rows.Layout(controls, 800, controls[0].control).size();
  }
  std::vector<int> keys;
  std::vector<TBandControl> controls;
  TControlBarRows rows;
  int step = 0;
  size_t sink = 0;
};

struct TWidgetCase {
  explicit TWidgetCase(int count) {
    window.resize(800, 600);
    bar = new TXControlBar(&window);
    bar->SetAlign(TAlign::Top);
    bar->SetAutoSize(true);
    bar->setGeometry(0, 0, 800, 30);
    for (int i = 0; i < count; ++i) {
      auto* band = new QWidget(bar);
      band->setMinimumWidth(60);
      band->setGeometry(13 + (i % 4) * (kBandWidth + 20), 4 + (i / 4) * 26, kBandWidth, 22);
    }
    window.show();
    QApplication::processEvents();
  }
  void Layout() {
    wide = !wide;
    bar->resize(wide ? 800 : 640, bar->height());
    bar->Relayout();
  }
  QWidget window;
  TXControlBar* bar = nullptr;
  bool wide = false;
};

struct TPeerCase {
  explicit TPeerCase(int count) {
    window.resize(800, 600);
    for (int i = 0; i < count; ++i) {
      QToolBar* bar = window.addToolBar(QStringLiteral("bar%1").arg(i));
      for (int k = 0; k < kActionsPerToolBar; ++k) bar->addAction(QStringLiteral("a%1").arg(k));
      bars.push_back(bar);
    }
    window.show();
    QApplication::processEvents();
  }
  void Layout() {
    wide = !wide;
    window.resize(wide ? 800 : 640, 600);
    window.layout()->invalidate();
    window.layout()->activate();
  }
  QMainWindow window;
  std::vector<QToolBar*> bars;
  bool wide = false;
};

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  using namespace qm::bench;
  int runs = 0;
  if (!ParseRunsArgument(argc, argv, "controlbar_bench", runs)) return 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  PrintRunNote(runs);
  std::printf("%-44s %5s %-30s %8s\n", "layout of", "bands", "per layout", "/ peer");
  for (int count : {8, 32}) {
    TRowsCase rows(count);
    TDragCase drag(count);
    TWidgetCase widget(count);
    TPeerCase peer(count);
    const std::vector<TRunStats> times =
        RunInterleaved({TBatchTimer([&] { rows.Layout(); }, 0.05), TBatchTimer([&] { drag.Step(); }, 0.05),
                        TBatchTimer([&] { widget.Layout(); }, 0.05), TBatchTimer([&] { peer.Layout(); }, 0.05)},
                       runs);
    const char* names[] = {"TControlBarRows layout from scratch", "TControlBarRows one band-drag step",
                           "TXControlBar widget relayout after resize", "peer: QMainWindow relayout of QToolBars"};
    for (size_t k = 0; k < times.size(); ++k)
      std::printf("%-44s %5d %-30s %8.3f\n", names[k], count, FormatSeconds(times[k], "us", 1e6).c_str(),
                  MedianRatio(times[k], times.back()));
  }
  return 0;
}
