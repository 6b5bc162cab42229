// With wrapping the breaker measures runs of units together and appends those that end before
// the margin at once. Checked against the same text fed one unit at a time, where every run is
// one unit long, with narrow, wide and zero widths, margins of every size, word wrap, the
// Japanese rules and short rows; and a source that answers runs from a table of its own, or hands
// out its whole table, even one with units still to be measured and widths up to the widest a
// table holds, gives the rows its unit-by-unit answers give.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "editor/document/ParseProcessor.h"

namespace qm {
namespace {

constexpr int32_t kMeasuredCell = 8;

// Letters one cell, Japanese two, the combining mark none.
int32_t MeasuredWidthOf(char16_t ch) {
  if (ch == u'\x0301') return 0;
  return ch < 0x100 ? kMeasuredCell : 2 * kMeasuredCell;
}

class MeasuredUnitWidths : public TCharWidthSource {
public:
  int32_t GetCharWidth(char16_t ch) override { return MeasuredWidthOf(ch); }
};

// Answers runs from its own table, as the editor's font does.
class MeasuredTableWidths : public TCharWidthSource {
public:
  int32_t GetCharWidth(char16_t ch) override { return MeasuredWidthOf(ch); }
  int64_t GetCharWidths(const char16_t* units, int32_t count, uint16_t* widths) override {
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += widths[i] = static_cast<uint16_t>(MeasuredWidthOf(units[i]));
    ++runs;
    return sum;
  }
  int runs = 0;
};

// Keeps every unit's width in one table and hands it out, so rows are broken as the text is
// scanned.
class MeasuredWholeTableWidths : public TCharWidthSource {
public:
  MeasuredWholeTableWidths() : table_(0x10000) {
    for (uint32_t unit = 0; unit < 0x10000; ++unit)
      table_[unit] = static_cast<uint16_t>(MeasuredWidthOf(static_cast<char16_t>(unit)));
  }
  int32_t GetCharWidth(char16_t ch) override { return MeasuredWidthOf(ch); }
  const uint16_t* WidthTable() override { return table_.data(); }

private:
  std::vector<uint16_t> table_;
};

// Hands out a table in which every unit is to be asked for until GetCharWidth has measured it,
// as the editor's font does.
class MeasuredAskingTableWidths : public TCharWidthSource {
public:
  MeasuredAskingTableWidths() : table_(0x10000, kAskWidth) {}
  int32_t GetCharWidth(char16_t ch) override {
    ++asked;
    return table_[ch] = static_cast<uint16_t>(MeasuredWidthOf(ch));
  }
  const uint16_t* WidthTable() override { return table_.data(); }
  void Forget() { std::fill(table_.begin(), table_.end(), kAskWidth); }
  int asked = 0;

private:
  std::vector<uint16_t> table_;
};

struct MeasuredRow {
  int32_t length;
  TLineEndKind kind;
  friend bool operator==(const MeasuredRow&, const MeasuredRow&) = default;
};

struct MeasuredRowLog {
  TLineEndKind& Add(int32_t length, TLineEndKind kind) {
    rows.push_back({length, kind});
    return rows.back().kind;
  }
  std::deque<MeasuredRow> rows;  // elements stay put: the processor keeps a reference to the last kind
};

struct MeasuredSetup {
  int32_t columns;
  int32_t maxChars;
  bool wordWrap;
  bool rules;  // hanging and no-end sets on
  bool returnWrap;
  TReturnStyle style;
};

std::vector<MeasuredRow> BreakMeasured(const std::u16string& text, const MeasuredSetup& setup, size_t pieceSize,
                                       TCharWidthSource& widths) {
  TWordCollection hang;
  TWordCollection noEnd;
  hang.SetWordChar(u'\x3002', true);
  noEnd.SetWordChar(u'\x300C', true);
  TParseProcessor processor;
  processor.SetLayout({&widths, setup.columns * kMeasuredCell, kMeasuredCell, 4 * kMeasuredCell, kMeasuredCell,
                       setup.maxChars});
  processor.SetHangChars(&hang);
  processor.SetNoEndChars(&noEnd);
  processor.SetHangEnabled(setup.rules);
  processor.SetNoEndEnabled(setup.rules);
  processor.SetWordWrap(setup.wordWrap);
  processor.SetReturnWrap(setup.returnWrap);
  processor.SetReturnStyle(setup.style);
  MeasuredRowLog log;
  processor.Begin(TRowSink::Of<&MeasuredRowLog::Add>(&log));
  for (size_t at = 0; at < text.size(); at += pieceSize)
    processor.Feed(std::u16string_view(text).substr(at, pieceSize));
  processor.Finish(kEndOfDocument);
  processor.End();
  return {log.rows.begin(), log.rows.end()};
}

TEST(ParseProcessorMeasuredRun, BreaksAsTheUnitByUnitPathOnRandomText) {
  static const std::array<char16_t, 14> kUnits = {u'a',      u'Z',      u'\x3042', u' ',      u'\x3000',
                                                  u'\t',     u'\r',     u'\n',     u'\xD842', u'\xDFB7',
                                                  u'\x3002', u'\x300C', u'\x0301', u'\xFF71'};
  static const TReturnStyle kStyles[] = {TReturnStyle::rsCRLF, TReturnStyle::rsCR, TReturnStyle::rsLF,
                                         TReturnStyle::rsLFCR};
  std::mt19937 random(90211);
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  MeasuredUnitWidths unitWidths;
  MeasuredTableWidths tableWidths;
  MeasuredWholeTableWidths wholeTableWidths;
  MeasuredAskingTableWidths askingWidths;
  for (int round = 0; round < 800; ++round) {
    std::u16string text;
    // Letters mostly, so that rows run long and batches of 256 units are cut too.
    const int length = pick(0, 3) == 0 ? pick(300, 1200) : pick(0, 120);
    for (int n = length; n > 0; --n)
      text += pick(0, 2) ? (pick(0, 1) ? u'a' : u'\x3042') : kUnits[static_cast<size_t>(pick(0, 13))];
    const MeasuredSetup setup{pick(0, 4) == 0 ? pick(1, 3) : pick(4, 400), pick(0, 3) == 0 ? pick(1, 30) : 4096,
                              pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 1) == 1, kStyles[pick(0, 3)]};
    const size_t piece = pick(0, 1) ? text.size() + 1 : static_cast<size_t>(pick(2, 300));
    SCOPED_TRACE("round " + std::to_string(round) + ", columns " + std::to_string(setup.columns) + ", piece " +
                 std::to_string(piece));
    const std::vector<MeasuredRow> expected = BreakMeasured(text, setup, 1, unitWidths);
    ASSERT_EQ(BreakMeasured(text, setup, piece, unitWidths), expected);
    ASSERT_EQ(BreakMeasured(text, setup, piece, tableWidths), expected);
    ASSERT_EQ(BreakMeasured(text, setup, piece, wholeTableWidths), expected);
    // Most rounds start with nothing measured, the others with what earlier rounds measured.
    if (pick(0, 3) != 0) askingWidths.Forget();
    ASSERT_EQ(BreakMeasured(text, setup, piece, askingWidths), expected);
  }
  EXPECT_GT(tableWidths.runs, 0) << "the table source was asked for whole runs";
}

// Each unit's width as a round draws it, from none to the widest a table holds; a table source
// holds some of them as still to be asked for.
class DrawnWidths : public TCharWidthSource {
public:
  DrawnWidths() : widths_(0x10000, 0) {}
  void Set(char16_t unit, uint16_t width) { widths_[unit] = width; }
  int32_t GetCharWidth(char16_t ch) override { return widths_[ch]; }

private:
  std::vector<uint16_t> widths_;
};

class DrawnTableWidths : public TCharWidthSource {
public:
  explicit DrawnTableWidths(DrawnWidths& drawn) : drawn_(drawn), table_(0x10000, 0) {}
  void Hold(char16_t unit, bool ask) { table_[unit] = ask ? kAskWidth : static_cast<uint16_t>(drawn_.GetCharWidth(unit)); }
  int32_t GetCharWidth(char16_t ch) override { return table_[ch] = static_cast<uint16_t>(drawn_.GetCharWidth(ch)); }
  const uint16_t* WidthTable() override { return table_.data(); }

private:
  DrawnWidths& drawn_;
  std::vector<uint16_t> table_;
};

// Eight units read from the table together may add up past 65535, wider than any one width; the
// rows must still be those of each unit placed alone.
TEST(ParseProcessorMeasuredRun, WideAndZeroWidthsFromATableBreakAsTheUnitByUnitPath) {
  static const std::array<char16_t, 16> kUnits = {u'a',      u'Z',      u'\x3042', u' ',      u'\x3000', u'\t',
                                                  u'\r',     u'\n',     u'\xD842', u'\xDFB7', u'\x3002', u'\x300C',
                                                  u'\x0301', u'\xFF71', u'b',      u'\x4E00'};
  static const std::array<uint16_t, 10> kWidths = {0, 1, 8, 16, 0x1FFF, 0x2001, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
  static const TReturnStyle kStyles[] = {TReturnStyle::rsCRLF, TReturnStyle::rsCR, TReturnStyle::rsLF,
                                         TReturnStyle::rsLFCR};
  std::mt19937 random(53011);
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  for (int round = 0; round < 600; ++round) {
    DrawnWidths drawn;
    DrawnTableWidths table(drawn);
    // Narrow widths mostly, so that a row holds several units and groups of eight fill.
    for (const char16_t unit : kUnits) {
      drawn.Set(unit, pick(0, 2) ? static_cast<uint16_t>(pick(0, 3) * 8) : kWidths[static_cast<size_t>(pick(0, 9))]);
      table.Hold(unit, pick(0, 3) == 0);
    }
    std::u16string text;
    for (int n = pick(0, 3) == 0 ? pick(100, 600) : pick(0, 80); n > 0; --n)
      text += kUnits[static_cast<size_t>(pick(0, 2) ? pick(0, 2) : pick(0, 15))];
    // Margins from one cell to far past the widest width.
    const int32_t columns = pick(0, 2) == 0 ? pick(1, 40) : pick(0, 1) ? pick(4000, 12000) : pick(20000, 60000);
    const MeasuredSetup setup{columns, pick(0, 3) == 0 ? pick(1, 30) : 4096, pick(0, 1) == 1, pick(0, 1) == 1,
                              pick(0, 1) == 1, kStyles[pick(0, 3)]};
    const size_t piece = pick(0, 1) ? text.size() + 1 : static_cast<size_t>(pick(2, 300));
    SCOPED_TRACE("round " + std::to_string(round) + ", columns " + std::to_string(columns) + ", piece " +
                 std::to_string(piece));
    const std::vector<MeasuredRow> expected = BreakMeasured(text, setup, 1, drawn);
    ASSERT_EQ(BreakMeasured(text, setup, piece, table), expected);
  }
}

// A margin farther than the widest width a table holds: a unit still to be asked for must not be
// taken as that wide. The rows here end only when full.
TEST(ParseProcessorMeasuredRun, AUnitToBeAskedForIsMeasuredHoweverFarTheMargin) {
  std::u16string text;
  for (int i = 0; i < 3000; ++i) text += i % 7 == 3 ? u'\x3042' : u'a';
  text += u'\n';
  for (int i = 0; i < 5000; ++i) text += i % 500 == 0 ? u'\x4E00' + static_cast<char16_t>(i / 500) : u'b';
  const int32_t columns = 10000;  // 80,000 pixels
  for (const int32_t maxChars : {4096, 4000}) {
    SCOPED_TRACE("max chars " + std::to_string(maxChars));
    const MeasuredSetup setup{columns, maxChars, false, false, false, TReturnStyle::rsLF};
    MeasuredUnitWidths unitWidths;
    const std::vector<MeasuredRow> expected = BreakMeasured(text, setup, 1, unitWidths);
    ASSERT_EQ(expected.size(), 3u);
    for (const size_t piece : {text.size(), size_t{97}}) {
      MeasuredAskingTableWidths askingWidths;
      EXPECT_EQ(BreakMeasured(text, setup, piece, askingWidths), expected);
      // Each unit is asked for once; the table answers the rest.
      EXPECT_LE(askingWidths.asked, 20);
    }
  }
}

TEST(ParseProcessorMeasuredRun, ARunThatEndsExactlyAtTheMarginKeepsTheRulesOfItsLastUnit) {
  struct Case {
    const char* name;
    std::u16string text;
    bool rules;
    bool returnWrap;
    std::vector<MeasuredRow> expected;
  };
  // Four columns: "ab" and a wide unit fill the row exactly.
  const Case cases[] = {
      {"a no-end unit goes to the next row", u"ab\x300C\nx", true, false,
       {{2, kEndContinued}, {1, kEndLF}, {1, kEndOfDocument}}},
      {"any other unit stays, the line-end mark moves on", u"ab\x300C\nx", false, false,
       {{3, kEndContinued}, {0, kEndLF}, {1, kEndOfDocument}}},
      {"the line-end mark may stand past the margin", u"ab\x3042\nx", false, true,
       {{3, kEndLF}, {1, kEndOfDocument}}},
  };
  MeasuredUnitWidths widths;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeasuredSetup setup{4, 4096, false, c.rules, c.returnWrap, TReturnStyle::rsLF};
    EXPECT_EQ(BreakMeasured(c.text, setup, c.text.size(), widths), c.expected);
  }
}

}  // namespace
}  // namespace qm
