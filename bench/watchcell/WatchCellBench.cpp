// Drawing the watch window's value cell of an array of 10 and of 100,000 items, beside the peer,
// Qt eliding the same whole text and drawing it. The cell measures only what can show, so the
// long value should cost about what the short one does.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/RunStats.h"
#include "ide/debugwin/WatchValueCell.h"
#include "ide/windows/WatchValueText.h"

namespace {

// Sizes both images, bounds both drawings and gives the peer its eliding width, so the two sides
// cover the same 320 by 18 pixels.
const QRect kCell(0, 0, 320, 18);

// Builds items numbered from 0, so a count of 10 gives 項目0 to 項目9, and formats them as an array
// result.
qm::TWatchValueText ArrayValue(int64_t count) {
  std::vector<std::u16string> items;
  items.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) items.push_back(u"項目" + QString::number(i).toStdU16String());
  return qm::FormatWatchValue(qm::TWatchResultState::Array, {}, {}, 0, items);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qm::bench;
  // Must come before QApplication, whose constructor picks the platform plugin. A variable that is
  // already set and not empty wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QImage ourImage(kCell.size(), QImage::Format_RGB32);
  // Each painter is declared after its image, so it is destroyed first, as Qt requires of a
  // painter still active on a device.
  QPainter ours(&ourImage);
  ours.setFont(QApplication::font());
  QImage peerImage(kCell.size(), QImage::Format_RGB32);
  QPainter peer(&peerImage);
  peer.setFont(QApplication::font());
  // Taken after setFont, so the peer elides with the metrics of the font it draws with.
  const QFontMetrics metrics = peer.fontMetrics();
  PrintRunNote();
  for (const int64_t count : {10, 100000}) {
    // Formatting and the QString conversion happen once here, outside the timed lambdas.
    const qm::TWatchValueText value = ArrayValue(count);
    const QString text = QString::fromStdU16String(value.Display);
    const std::vector<TRunStats> times = RunInterleaved({TBatchTimer([&] {
                                                           // Both lambdas clear their image first; this equal
                                                           // cost is in both times and pulls the ratio towards
                                                           // 1.
                                                           ourImage.fill(Qt::white);
                                                           qm::PaintWatchValueCell(ours, kCell, value, Qt::black);
                                                         }),
                                                         TBatchTimer([&] {
                                                           peerImage.fill(Qt::white);
                                                           peer.drawText(kCell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                                                         metrics.elidedText(text, Qt::ElideRight, kCell.width()));
                                                         })});
    std::printf("array of %lld items (%zu characters shown as text)\n", static_cast<long long>(count), value.Display.size());
    std::printf("  %-44s %s\n", "the watch window's value cell", FormatSeconds(times[0], "us", 1e6).c_str());
    std::printf("  %-44s %s\n", "peer: QFontMetrics::elidedText + drawText", FormatSeconds(times[1], "us", 1e6).c_str());
    std::printf("  cell / peer: %.3gx\n", MedianRatio(times[0], times[1]));
  }
  return 0;
}
