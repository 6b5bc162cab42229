// The editor's font hands row breaking its width table, with the units it has not measured yet
// marked to be asked for. Rows and widths must be those of the font measuring unit by unit on
// demand: checked on random text of every kind of unit, for a fixed and a proportional font and
// a fixed-pitch emulation, each starting with nothing measured.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "editor/control/MOXKernel.h"
#include "editor/draw/ShareWorkMemory.h"
#include "editor/window/FontEmulationMeasurers.h"
#include "editor/window/FontTableKernelFont.h"
#include "tests/editor/document/BrokenRowLog.h"

namespace qm {
namespace {

// The font's answers without its table: row breaking measures runs through GetCharWidths.
class FontTableRowsOnDemand : public TCharWidthSource {
public:
  explicit FontTableRowsOnDemand(TCharWidthSource& font) : font_(font) {}
  int32_t GetCharWidth(char16_t ch) override { return font_.GetCharWidth(ch); }
  int64_t GetCharWidths(const char16_t* units, int32_t count, uint16_t* widths) override {
    return font_.GetCharWidths(units, count, widths);
  }

private:
  TCharWidthSource& font_;
};

// A kernel with the editor's font on a manager of its own, so that its table starts empty.
struct FontTableRowsKernel {
  TShareWorkMemory memory;
  TFontInfoManager manager;
  TMOXKernel kernel{memory};
  TFontTableKernelFont& font = TFontTableKernelFont::Install(kernel, manager);

  FontTableRowsKernel(const char* face, uint8_t pitch, bool emulated) {
    if (emulated) {
      font.SetEmulation([](const QFont& qfont) {
        return std::make_unique<TCellRoundingMeasurer>(MeasureEmulationCells(qfont, TFontEmuBasePitch::bpCell),
                                                       TFontEmuRoundStyle::rsRoundWidth);
      });
      kernel.SetEmulationKey("rows");
    }
    TLogFont logFont;
    logFont.Height = -16;
    logFont.CharSet = SHIFTJIS_CHARSET;
    logFont.PitchAndFamily = pitch;
    logFont.FaceName = face;
    font.SetLogFont(logFont);
  }
};

std::vector<TBrokenRow> BreakRows(const std::u16string& text, TParseLayout layout, TCharWidthSource& widths,
                                  bool wordWrap, bool rules, size_t piece) {
  TWordCollection hang, noEnd;
  hang.SetWordChar(u'\x3002', true);
  noEnd.SetWordChar(u'\x300C', true);
  layout.Widths = &widths;
  TParseProcessor processor;
  processor.SetLayout(layout);
  processor.SetHangChars(&hang);
  processor.SetNoEndChars(&noEnd);
  processor.SetHangEnabled(rules);
  processor.SetNoEndEnabled(rules);
  processor.SetWordWrap(wordWrap);
  processor.SetReturnStyle(TReturnStyle::rsCRLF);
  TBrokenRowLog log;
  processor.Begin(TRowSink::Of<&TBrokenRowLog::Add>(&log));
  for (size_t at = 0; at < text.size(); at += piece) processor.Feed(std::u16string_view(text).substr(at, piece));
  processor.Finish(kEndOfDocument);
  processor.End();
  return log.Rows();
}

// ASCII, kana and kanji, half-width kana, blanks, TAB, line ends, control characters, units the
// fonts lack (drawn with fallback glyphs or none), a combining mark, lone surrogate halves; pairs
// are added whole.
const std::u16string kFontTableUnits =
    u"aZ0~\\ \x3042\x30A2\x6F22\x5B57\x3000\x3002\x300C\xFF71\xFF9E\xFF61\t\r\n\x01\x1B\x7F\x85\x200B"
    u"\x03A9\x0416\xAC00\x0301\xE000\xDC00\xD842\xFFFD";
const std::u16string kFontTablePairs[] = {u"\xD842\xDFB7", u"\xD83D\xDE00", u"\xD840\xDC0B"};

struct FontTableCase {
  const char* name;
  const char* face;
  uint8_t pitch;
  bool emulated;
};

void PrintTo(const FontTableCase& c, std::ostream* out) { *out << c.name; }

class FontTableRows : public testing::TestWithParam<FontTableCase> {};

TEST_P(FontTableRows, TheTablePathBreaksAndMeasuresAsTheFontOnDemand) {
  const FontTableCase& c = GetParam();
  FontTableRowsKernel tabled(c.face, c.pitch, c.emulated);
  FontTableRowsKernel onDemand(c.face, c.pitch, c.emulated);
  ASSERT_NE(tabled.font.WidthTable(), nullptr);
  FontTableRowsOnDemand reference(onDemand.font);
  const TParseLayout layout = tabled.kernel.Document().Processor().GetLayout();
  ASSERT_EQ(layout.Widths, &tabled.font);
  ASSERT_GT(layout.CellWidth, 0);

  std::mt19937 random(3317);
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  for (int round = 0; round < 120; ++round) {
    std::u16string text;
    for (int n = pick(0, 3) == 0 ? pick(200, 900) : pick(0, 80); n > 0; --n) {
      const int kind = pick(0, 9);
      if (kind < 4)
        text += kind < 2 ? u'a' : u'\x3042';
      else if (kind == 4)
        text += kFontTablePairs[static_cast<size_t>(pick(0, 2))];
      else
        text += kFontTableUnits[static_cast<size_t>(pick(0, static_cast<int>(kFontTableUnits.size()) - 1))];
    }
    TParseLayout wrapped = layout;
    wrapped.WrapWidth = (pick(0, 4) == 0 ? pick(1, 3) : pick(4, 160)) * layout.CellWidth;
    wrapped.MaxChars = pick(0, 5) == 0 ? pick(1, 40) : 4096;
    const bool wordWrap = pick(0, 1) == 1, rules = pick(0, 1) == 1;
    const size_t piece = pick(0, 1) ? text.size() + 1 : static_cast<size_t>(pick(1, 200));
    SCOPED_TRACE("round " + std::to_string(round) + ", wrap " + std::to_string(wrapped.WrapWidth) + ", piece " +
                 std::to_string(piece));
    ASSERT_EQ(BreakRows(text, wrapped, tabled.font, wordWrap, rules, piece),
              BreakRows(text, wrapped, reference, wordWrap, rules, piece));
  }

  // Every unit met has its width in the table; the others are still to be asked for.
  const uint16_t* table = tabled.font.WidthTable();
  int measured = 0;
  for (char32_t unit = 0; unit < 0x10000; ++unit) {
    const auto ch = static_cast<char16_t>(unit);
    if (table[ch] == TCharWidthSource::kAskWidth) continue;
    ++measured;
    ASSERT_EQ(table[ch], reference.GetCharWidth(ch)) << "unit " << int(unit);
  }
  EXPECT_GE(measured, static_cast<int>(kFontTableUnits.size()) - 3);  // all but line ends and TAB
  EXPECT_LT(measured, 200);
  for (const char16_t ch : kFontTableUnits + kFontTablePairs[1])
    EXPECT_EQ(tabled.font.GetCharWidth(ch), reference.GetCharWidth(ch)) << "unit " << int(ch);
}

INSTANTIATE_TEST_SUITE_P(EditorFonts, FontTableRows,
                         testing::Values(FontTableCase{"Fixed", "IPAGothic", FIXED_PITCH, false},
                                         FontTableCase{"Proportional", "IPAPGothic", VARIABLE_PITCH, false},
                                         FontTableCase{"FixedPitchEmulation", "IPAPGothic", VARIABLE_PITCH, true}),
                         [](const testing::TestParamInfo<FontTableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qm
