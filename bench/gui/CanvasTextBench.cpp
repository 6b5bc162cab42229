// Drawing one 80-character editor row with the canvas (each character at its own advance)
// beside the peer, Qt drawing the same row as one string at the font's own advances.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/RunStats.h"
#include "platform/gui/Canvas.h"

namespace {

// Times two ways of drawing the same mixed Latin and Japanese row into images of equal size and
// format. Both sides take their font from one description, and everything that can be prepared is
// built before the interleaved runs, which leaves the drawing itself to be timed. The closing
// ratio compares the medians.
const std::u16string kRow = u"my $text = \"漢字とかなが混じった行\"; print STDERR join(', ', @list), \"\\n\"; # コメント";

qm::TLogFont Gothic() {
  qm::TLogFont font;
  font.Height = -16;
  font.FaceName = "IPAGothic";
  font.Quality = qm::NONANTIALIASED_QUALITY;
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qm::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  QImage ourImage(1400, 20, QImage::Format_RGB32);
  qm::TCanvas canvas(ourImage);
  canvas.SetFont(Gothic());
  // Only the glyphs are drawn, with no background fill, as drawText does by default.
  canvas.SetBkMode(qm::TBkMode::Transparent);
  std::vector<int> advances;
  // One advance per UTF-16 unit, measured here so that the lookups stay out of the timed drawing.
  for (char16_t unit : kRow) advances.push_back(canvas.CharExtent(unit).width());

  QImage peerImage(1400, 20, QImage::Format_RGB32);
  const QFont font = qm::CreateQFont(Gothic());
  const QString row = QString::fromStdU16String(kRow);

  const std::vector<TRunStats> times =
      RunInterleaved({TBatchTimer([&] { canvas.TextOut(0, 0, kRow, advances); }), TBatchTimer([&] {
                        // The painter is made anew for each draw, so its setup counts in the
                        // peer's time.
                        QPainter painter(&peerImage);
                        painter.setFont(font);
                        // drawText takes the baseline, not the top, hence 14 in an image 20 high.
                        painter.drawText(QPoint(0, 14), row);
                      })});
  std::printf("one editor row of %zu UTF-16 units, IPAGothic 16 px, into an RGB32 image\n", kRow.size());
  PrintRunNote();
  std::printf("%-52s %s\n", "TCanvas::TextOut, each character at its advance", FormatSeconds(times[0], "us", 1e6).c_str());
  std::printf("%-52s %s\n", "peer: QPainter::drawText of the row", FormatSeconds(times[1], "us", 1e6).c_str());
  std::printf("canvas / drawText: %.2fx (1 or less: ours is as fast or faster)\n", MedianRatio(times[0], times[1]));
  return 0;
}
