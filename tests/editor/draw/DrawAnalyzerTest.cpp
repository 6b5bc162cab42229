/*
 * Gives the analyzer a row of UTF-16 text with the way its line ends, and checks the numbers it
 * stores. Each code unit yields one entry, and a line end or the end of the document adds one
 * more. The rows share one analyzer, so a result must not depend on the row before it.
 */
#include "editor/draw/DrawAnalyzer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Copies exactly Count() entries into a vector, so one comparison covers both their number and
// their values.
std::vector<uint32_t> Analyzed(TDrawAnalyzerStd& analyzer, std::u16string_view text, TLineEndKind end) {
  analyzer.Analyze(text.data(), static_cast<int32_t>(text.size()), end);
  return std::vector<uint32_t>(analyzer.Attributes(), analyzer.Attributes() + analyzer.Count());
}

TEST(DrawAnalyzer, ClassifiesEachCharacterAndTheLineEnd) {
  struct Row {
    const char* name;
    std::u16string text;
    TLineEndKind end;
    std::vector<uint32_t> kinds;
  };
  // In the mixed row, tab gives 1, space 2, the ideographic space 3 and the letters 0, followed by
  // 4 for the line feed. A carriage return inside the text is only text; the end kind alone
  // decides the last entry.
  const Row rows[] = {
      {"empty continued row", u"", kEndContinued, {}},
      {"empty last line", u"", kEndOfDocument, {5}},
      {"empty line with CRLF", u"", kEndCRLF, {4}},
      {"mixed blanks", u"a\t b\u3000", kEndLF, {0, 1, 2, 0, 3, 4}},
      {"other blanks are text", u"\u00A0\u2003\r", kEndContinued, {0, 0, 0}},
      {"each line end is a return", u"x", kEndCR, {0, 4}},
      {"LFCR", u"x", kEndLFCR, {0, 4}},
      {"no end kind adds nothing", u"x", kEndNone, {0}},
  };
  TDrawAnalyzerStd analyzer;
  analyzer.SetMaxSize(8);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Analyzed(analyzer, row.text, row.end), row.kinds);
  }
}

TEST(DrawAnalyzer, KeepsOneEntryMoreThanItsCapacityAndGrowsForLongerRows) {
  TDrawAnalyzerStd analyzer;
  analyzer.SetCapacity(4);
  // The extra place is for the line end: 4 + 1 = 5.
  EXPECT_EQ(analyzer.Capacity(), 5);
  const std::u16string longRow(40, u' ');
  EXPECT_EQ(Analyzed(analyzer, longRow, kEndOfDocument).size(), 41u);
  EXPECT_GE(analyzer.Capacity(), 41);
  // The 40 spaces take indexes 0 to 39, so the end of the document is at 40.
  EXPECT_EQ(analyzer.Attributes()[40], 5u);
}

TEST(DrawAnalyzer, RefusesRowsThatDoNotDescribeThemselves) {
  TDrawAnalyzerStd analyzer;
  analyzer.SetCapacity(4);
  EXPECT_THROW(analyzer.Analyze(u"ab", -1, kEndLF), EDrawAnalyzerError);
  EXPECT_THROW(analyzer.Analyze(nullptr, 2, kEndLF), EDrawAnalyzerError);
  EXPECT_THROW(analyzer.Analyze(u"ab", 2, kLineEndKindCount), EDrawAnalyzerError);
  // Null text is accepted when the length is 0, and the end mark is then the only entry.
  EXPECT_NO_THROW(analyzer.Analyze(nullptr, 0, kEndOfDocument));
  EXPECT_EQ(analyzer.Count(), 1);
}

}  // namespace
}  // namespace qm
