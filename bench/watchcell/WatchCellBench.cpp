// Drawing the watch window's value cell of an array of 10 and of 100,000 items, beside the peer,
// Qt eliding the same whole text and drawing it. The cell measures only what can show, so the
// long value should cost about what the short one does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "ide/debugwin/WatchValueCell.h"
#include "ide/windows/WatchValueText.h"

namespace {

const QRect kCell(0, 0, 320, 18);

qm::TWatchValueText ArrayValue(int64_t count) {
  std::vector<std::u16string> items;
  items.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) items.push_back(u"項目" + QString::number(i).toStdU16String());
  return qm::FormatWatchValue(qm::TWatchResultState::Array, {}, {}, 0, items);
}

void WatchValueCellPaint(benchmark::State& state) {
  const qm::TWatchValueText value = ArrayValue(state.range(0));
  QImage image(kCell.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setFont(QApplication::font());
  for (auto _ : state) {
    image.fill(Qt::white);
    qm::PaintWatchValueCell(painter, kCell, value, Qt::black);
  }
  state.counters["chars"] = static_cast<double>(value.Display.size());
}
BENCHMARK(WatchValueCellPaint)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

void PeerElidedTextAndDrawText(benchmark::State& state) {
  const qm::TWatchValueText value = ArrayValue(state.range(0));
  const QString text = QString::fromStdU16String(value.Display);
  QImage image(kCell.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setFont(QApplication::font());
  const QFontMetrics metrics = painter.fontMetrics();
  for (auto _ : state) {
    image.fill(Qt::white);
    painter.drawText(kCell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, kCell.width()));
  }
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(PeerElidedTextAndDrawText)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
