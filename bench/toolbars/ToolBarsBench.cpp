// Toolbar layout on the offscreen platform. For 20, 100 and 500 items (a separator after every
// fifth button): the layout arithmetic alone (every wrap layout built, then the items placed), and
// our toolbar widget doing the same and moving its buttons; beside it, in the same run, the peer: a
// QMainWindow whose QToolBars (20 items each, one a row) hold as many actions, laid out again
// after the window's width changes. After a warm-up, the three take turns over the timed runs; each run
// repeats its work so that it lasts a measurable time, and the figures are microseconds per
// layout: median, min and max over the runs, and the ratio of the medians to the peer's.
//
//   toolbars_bench [--runs N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

#include "bench/common/RunStats.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/NeoToolLayout.h"

namespace qm::bench {
namespace {


constexpr int kItemsPerQToolBar = 20;

bool IsSeparatorPlace(int i) { return i % 6 == 5; }

std::vector<TToolItem> CoreItems(int count) {
  std::vector<TToolItem> items(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (IsSeparatorPlace(i)) items[static_cast<size_t>(i)].Kind = TToolItem::TKind::Separator;
  return items;
}

// The arithmetic alone: all wrap layouts, then the items placed for a client 400 pixels wide.
struct TCoreCase {
  explicit TCoreCase(int count) : items(CoreItems(count)) {}
  void Layout() {
    const std::vector<TWrapLayout> layouts = BuildToolLayouts(items, metrics);
    int layout = -1;
    sink += PlaceToolItems(items, metrics, layouts, TNTBStyle::Variable, 400, 1000, layout).size();
  }
  std::vector<TToolItem> items;
  TToolMetrics metrics;
  size_t sink = 0;
};

// Our toolbar widget: measures, builds every wrap layout and moves its buttons.
struct TWidgetCase {
  explicit TWidgetCase(int count) {
    window.resize(800, 600);
    toolBar = new TNeoToolBar(nullptr, &window);
    toolBar->SetSizeLocked(true);
    toolBar->setGeometry(0, 0, 400, 600);
    for (int i = 0; i < count; ++i) {
      auto* button = new TNeoToolButton;
      if (IsSeparatorPlace(i)) button->SetStyle(TToolButtonStyle::Separator);
      toolBar->AddButton(button);
    }
    window.show();
    QApplication::processEvents();
  }
  void Layout() { toolBar->RebuildLayouts(); }
  QWidget window;
  TNeoToolBar* toolBar = nullptr;
};

// The peer: the same items as actions on QToolBars of a QMainWindow, laid out again at another
// width each time.
struct TPeerCase {
  explicit TPeerCase(int count) {
    window.resize(800, 600);
    QToolBar* bar = nullptr;
    for (int i = 0; i < count; ++i) {
      if (i % kItemsPerQToolBar == 0) {
        // One toolbar a row, so that the window's width is free to change.
        if (bar) window.addToolBarBreak();
        bar = window.addToolBar(QStringLiteral("bar%1").arg(i));
        bars.push_back(bar);
      }
      if (IsSeparatorPlace(i))
        bar->addSeparator();
      else
        bar->addAction(QStringLiteral("a%1").arg(i));
    }
    window.show();
    QApplication::processEvents();
  }
  void Layout() {
    wide = !wide;
    for (QToolBar* bar : bars) bar->layout()->invalidate();
    window.resize(wide ? 800 : 640, 900);
    window.layout()->activate();
    for (QToolBar* bar : bars) bar->layout()->activate();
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
  if (!ParseRunsArgument(argc, argv, "toolbars_bench", runs)) return 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  PrintRunNote(runs);
  std::printf("%-44s %5s %-30s %8s\n", "layout of", "items", "per layout", "/ peer");
  for (int count : {20, 100, 500}) {
    TCoreCase core(count);
    TWidgetCase widget(count);
    TPeerCase peer(count);
    const std::vector<TRunStats> times =
        RunInterleaved({TBatchTimer([&] { core.Layout(); }, 0.05), TBatchTimer([&] { widget.Layout(); }, 0.05),
                        TBatchTimer([&] { peer.Layout(); }, 0.05)},
                       runs);
    const char* names[] = {"TNeoToolBar arithmetic (BuildLayouts+place)", "TNeoToolBar widget (RebuildLayouts)",
                           "peer: QMainWindow relayout of QToolBars"};
    for (size_t k = 0; k < times.size(); ++k)
      std::printf("%-44s %5d %-30s %8.3f\n", names[k], count, FormatSeconds(times[k], "us", 1e6).c_str(),
                  MedianRatio(times[k], times.back()));
  }
  return 0;
}
