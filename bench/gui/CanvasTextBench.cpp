// Drawing one 80-character editor row with the canvas (each character at its own advance)
// beside the peer, Qt drawing the same row as one string at the font's own advances.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "platform/gui/Canvas.h"

namespace {

const std::u16string kRow = u"my $text = \"漢字とかなが混じった行\"; print STDERR join(', ', @list), \"\\n\"; # コメント";

qm::TLogFont Gothic() {
  qm::TLogFont font;
  font.Height = -16;
  font.FaceName = "IPAGothic";
  font.Quality = qm::NONANTIALIASED_QUALITY;
  return font;
}

void CanvasTextOutWithAdvances(benchmark::State& state) {
  QImage image(1400, 20, QImage::Format_RGB32);
  qm::TCanvas canvas(image);
  canvas.SetFont(Gothic());
  canvas.SetBkMode(qm::TBkMode::Transparent);
  std::vector<int> advances;
  for (char16_t unit : kRow) advances.push_back(canvas.CharExtent(unit).width());
  for (auto _ : state) canvas.TextOut(0, 0, kRow, advances);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRow.size()));
}
BENCHMARK(CanvasTextOutWithAdvances);

void PeerQPainterDrawTextOfTheRow(benchmark::State& state) {
  QImage image(1400, 20, QImage::Format_RGB32);
  const QFont font = qm::CreateQFont(Gothic());
  const QString row = QString::fromStdU16String(kRow);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPoint(0, 14), row);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRow.size()));
}
BENCHMARK(PeerQPainterDrawTextOfTheRow);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
