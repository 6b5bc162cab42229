// A font table measures a unit the first time through a copy of its font without hinting where
// the font lays out by design advances. Every width must be the unit's extent on a canvas with the
// table's font, as the table gave before: checked for the fixed and the proportional font at
// several sizes, regular and bold, over letters, kana, a sample of the ideographs, half-width
// forms, combining marks, controls, surrogate halves and characters only a fallback font has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>

#include "editor/window/DesignAdvances.h"
#include "editor/window/FontKey.h"
#include "editor/window/FontWidthTable.h"
#include "platform/gui/Canvas.h"

namespace qm {
namespace {

std::vector<char16_t> UnitsToMeasure() {
  std::vector<char16_t> units;
  const auto range = [&units](char16_t first, char16_t last, int step) {
    for (int unit = first; unit <= last; unit += step) units.push_back(static_cast<char16_t>(unit));
  };
  range(0x0000, 0x00FF, 1);  // controls, ASCII, Latin-1
  range(0x0300, 0x036F, 5);  // combining marks
  range(0x0391, 0x03C9, 3);  // Greek
  range(0x0600, 0x06FF, 17);  // Arabic: a fallback font or none
  range(0x2000, 0x206F, 1);  // spaces, joiners, punctuation
  range(0x3000, 0x30FF, 1);  // Japanese punctuation and kana
  range(0x4E00, 0x9FFF, 13);  // ideographs
  range(0xAC00, 0xD7A3, 997);  // Hangul
  range(0xD800, 0xDFFF, 255);  // surrogate halves
  range(0xE000, 0xE010, 1);  // private use
  range(0xFF00, 0xFFEF, 1);  // full- and half-width forms
  range(0xFFF0, 0xFFFF, 1);
  return units;
}

TLogFont FontOf(const char* face, int pixels, int pitch, int weight) {
  TLogFont font;
  font.Height = -pixels;
  font.Weight = weight;
  font.CharSet = SHIFTJIS_CHARSET;
  font.PitchAndFamily = static_cast<uint8_t>(pitch);
  font.FaceName = face;
  return font;
}

TEST(DesignAdvances, AFontTableMeasuresEveryUnitAsItsExtentOnACanvas) {
  struct Row {
    const char* face;
    int pitch;
    int weight;
  } rows[] = {{"IPAGothic", FIXED_PITCH, FW_NORMAL}, {"IPAPGothic", VARIABLE_PITCH, FW_NORMAL},
              {"IPAGothic", FIXED_PITCH, FW_BOLD}};
  const std::vector<char16_t> units = UnitsToMeasure();
  int usable = 0;
  for (const Row& row : rows) {
    for (const int pixels : {10, 13, 16, 21}) {
      const TLogFont logFont = FontOf(row.face, pixels, row.pitch, row.weight);
      SCOPED_TRACE(std::string(row.face) + " " + std::to_string(pixels) + " px, weight " + std::to_string(row.weight));
      TFontWidthTable table(MakeFontKey(logFont), "", {});
      usable += TDesignAdvances::Of(table.Font())->Usable();
      QImage image(8, 8, QImage::Format_RGB32);
      TCanvas dc(image);
      dc.SetFont(table.Font());
      for (const char16_t unit : units) ASSERT_EQ(table.Width(dc, unit), dc.CharExtent(unit).width()) << int(unit);
    }
  }
  // Debian's fonts are hinted lightly: some of these fonts take the copy without hinting, so the
  // comparison above covers it.
  EXPECT_GT(usable, 0);
}

}  // namespace
}  // namespace qm
