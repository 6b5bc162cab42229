// A logical font: the font description that settings, kernels and canvases pass around.
#include "platform/gui/LogFont.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <map>
#include <tuple>

namespace qm {

std::string TruncatedFaceName(const std::string& face) {
  if (face.size() <= kMaxFaceNameBytes) return face;
  size_t end = kMaxFaceNameBytes;
  // Step back over continuation bytes so that no character is cut in half.
  while (end > 0 && (static_cast<unsigned char>(face[end]) & 0xC0) == 0x80) --end;
  return face.substr(0, end);
}

bool SameLogFont(const TLogFont& a, const TLogFont& b) {
  return std::tie(a.Height, a.Width, a.Escapement, a.Orientation, a.Weight, a.Italic, a.Underline, a.StrikeOut,
                  a.CharSet, a.OutPrecision, a.ClipPrecision, a.Quality, a.PitchAndFamily) ==
             std::tie(b.Height, b.Width, b.Escapement, b.Orientation, b.Weight, b.Italic, b.Underline, b.StrikeOut,
                      b.CharSet, b.OutPrecision, b.ClipPrecision, b.Quality, b.PitchAndFamily) &&
         TruncatedFaceName(a.FaceName) == TruncatedFaceName(b.FaceName);
}

std::string SubstituteFaceName(const std::string& face) {
  if (face == "ＭＳ ゴシック" || face == "FixedSys") return "IPAGothic";
  if (face == "ＭＳ Ｐゴシック") return "IPAPGothic";
  return face;
}

namespace {

// The largest pixel size whose cell (ascent + descent) is at most cellHeight, remembered per
// family because kernels and drawers ask again for every font they select.
int PixelSizeForCell(QFont font, int cellHeight) {
  static std::map<std::pair<QString, int>, int> known;
  const QString style = QString::number(font.weight()) + (font.italic() ? "i" : "") + "/" +
                        QString::number(font.styleStrategy());
  const auto key = std::make_pair(font.family() + "/" + style, cellHeight);
  if (auto found = known.find(key); found != known.end()) return found->second;
  auto cellOf = [&font](int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
  };
  // Cells grow in proportion to the pixel size; a guess from one measurement is off by a step or so.
  constexpr int kReference = 64;
  int size = std::max(1, cellHeight * kReference / std::max(1, cellOf(kReference)));
  while (size > 1 && cellOf(size) > cellHeight) --size;
  while (size < 4096 && cellOf(size + 1) <= cellHeight) ++size;
  known.emplace(key, size);
  return size;
}

}  // namespace

QFont CreateQFont(const TLogFont& logFont) {
  QFont font(QString::fromStdString(SubstituteFaceName(TruncatedFaceName(logFont.FaceName))));
  font.setWeight(logFont.Weight == FW_DONTCARE ? QFont::Normal
                                               : static_cast<QFont::Weight>(std::clamp(logFont.Weight, 1, 1000)));
  font.setItalic(logFont.Italic != 0);
  font.setUnderline(logFont.Underline != 0);
  font.setStrikeOut(logFont.StrikeOut != 0);
  const int pitch = logFont.PitchAndFamily & 3;
  if (pitch == FIXED_PITCH) font.setFixedPitch(true);
  if (pitch == FIXED_PITCH) font.setStyleHint(QFont::Monospace);
  if (logFont.Quality == NONANTIALIASED_QUALITY)
    font.setStyleStrategy(QFont::NoAntialias);
  else if (logFont.Quality == ANTIALIASED_QUALITY)
    font.setStyleStrategy(QFont::PreferAntialias);
  // Heights come from stored settings too; beyond any screen they are cut down.
  constexpr int32_t kLargest = 2048;
  if (logFont.Height < 0) {
    font.setPixelSize(logFont.Height < -kLargest ? kLargest : -logFont.Height);
  } else if (logFont.Height > 0) {
    font.setPixelSize(PixelSizeForCell(font, std::min(logFont.Height, kLargest)));
  } else {
    const QFont standard = QGuiApplication::font();
    if (standard.pixelSize() > 0)
      font.setPixelSize(standard.pixelSize());
    else
      font.setPointSizeF(standard.pointSizeF());
  }
  return font;
}

}  // namespace qm
