// Without wrapping the breaker appends runs of units at once. Checked against the unit-by-unit
// path, which a margin that is never reached (zero-width units) fed one unit at a time takes
// with the same rows.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "editor/document/ParseProcessor.h"

namespace qm {
namespace {

class ZeroWidths : public TCharWidthSource {
public:
  int32_t GetCharWidth(char16_t) override { return 0; }
};

struct PlainRow {
  int32_t length;
  TLineEndKind kind;
  friend bool operator==(const PlainRow&, const PlainRow&) = default;
};

struct PlainRowLog {
  TLineEndKind& Add(int32_t length, TLineEndKind kind) {
    rows.push_back({length, kind});
    return rows.back().kind;
  }
  std::deque<PlainRow> rows;  // elements stay put, as the processor keeps a reference to the last kind
};

struct BreakSetup {
  int32_t maxChars;
  bool wordWrap;
  TReturnStyle style;
  size_t pieceSize;
};

std::vector<PlainRow> Break(const std::u16string& text, const BreakSetup& setup, TCharWidthSource* widths) {
  TParseProcessor processor;
  // One-pixel tabs: 4096 units at most in a row never reach the margin.
  processor.SetLayout({widths, widths ? 1 << 30 : 0, 1, 1, 0, setup.maxChars});
  processor.SetWordWrap(setup.wordWrap);
  processor.SetReturnStyle(setup.style);
  PlainRowLog log;
  processor.Begin(TRowSink::Of<&PlainRowLog::Add>(&log));
  for (size_t at = 0; at < text.size(); at += setup.pieceSize)
    processor.Feed(std::u16string_view(text).substr(at, setup.pieceSize));
  processor.Finish(kEndOfDocument);
  processor.End();
  return {log.rows.begin(), log.rows.end()};
}

TEST(ParseProcessorPlainRun, BreaksAsTheUnitByUnitPathOnRandomText) {
  static const char16_t kUnits[] = {u'a', u'Z', u'\x3042', u' ', u'\x3000', u'\t', u'\r', u'\n', u'\xD842', u'\xDFB7'};
  static const TReturnStyle kStyles[] = {TReturnStyle::rsCRLF, TReturnStyle::rsCR, TReturnStyle::rsLF,
                                         TReturnStyle::rsLFCR};
  std::mt19937 random(7741);
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  ZeroWidths widths;
  for (int round = 0; round < 600; ++round) {
    std::u16string text;
    // Letters mostly, so that runs grow past a short row's limit.
    for (int n = pick(0, 300); n > 0; --n) text += pick(0, 2) ? u'a' : kUnits[pick(0, 9)];
    const BreakSetup setup{pick(0, 3) == 0 ? 4096 : pick(1, 9), pick(0, 1) == 1, kStyles[pick(0, 3)],
                      static_cast<size_t>(pick(1, 2) == 1 ? pick(1, 7) : 512)};
    SCOPED_TRACE("round " + std::to_string(round));
    const BreakSetup unitByUnit{setup.maxChars, setup.wordWrap, setup.style, 1};
    ASSERT_EQ(Break(text, setup, nullptr), Break(text, unitByUnit, &widths));
  }
}

}  // namespace
}  // namespace qm
