// Edits inside and around tokens of hundreds of rows (strings, quote-like operators, matches and
// substitutions, one left open to the end of the document): the analysis goes on from a point
// saved inside the token and stops at one it reaches unchanged, and what the document stores and
// shows is what a fresh analysis of its text gives.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"

namespace qm::test {
namespace {

// Body rows with the characters that matter inside delimited tokens.
std::u16string BodyRows(int count, const char16_t* flavour) {
  std::u16string text;
  for (int row = 0; row < count; ++row) text += u"  row " + Utf8ToUtf16(std::to_string(row)) + flavour + u"\n";
  return text;
}

std::u16string LongTokenScript() {
  std::u16string text = u"use strict;\nmy $s = 'start\n";
  text += BodyRows(300, u" it\\'s \"quoted\" {braced}");
  text += u"end';\nmy $t = s{abc\n";
  text += BodyRows(200, u" {nested {pairs}} \\} /slash/");
  text += u"}{repl\n";
  text += BodyRows(150, u" (paren) x");
  text += u"}gx;\nmy @w = qw(\n";
  text += BodyRows(180, u" a (b) c");
  text += u");\nprint 1;\nif ($x =~ m/\n";
  text += BodyRows(120, u" [a-z]+ \\/");
  text += u"/x) { print 2; }\nsub f { 1 }\nmy $open = \"never closed\n";
  text += BodyRows(260, u" $var @arr");
  return text;
}

// The first line whose words differ, or an empty string; the whole dumps are too long to read.
std::string FirstDifference(const std::string& edited, const std::string& fresh) {
  std::istringstream a(edited);
  std::istringstream b(fresh);
  std::string x;
  std::string y;
  while (true) {
    const bool moreA = static_cast<bool>(a >> x);
    const bool moreB = static_cast<bool>(b >> y);
    if (!moreA && !moreB) return {};
    if (moreA != moreB || x != y) return "edited " + (moreA ? x : "(end)") + ", fresh " + (moreB ? y : "(end)");
  }
}

void ExpectAsFreshlyAnalysedIgnoringStyles(TPerlDocument& edited) {
  TPerlDocument fresh(edited.Text());
  EXPECT_EQ(FirstDifference(edited.Words(), fresh.Words()), "");
  EXPECT_EQ(edited.Entries(), fresh.Entries());
  if (edited.AllRuns() != fresh.AllRuns()) ADD_FAILURE() << "the runs differ";
}

TEST(PerlLongTokenEditTest, StaysAsAFreshAnalysisThroughRandomEditsInsideLongTokens) {
  static const char16_t* const kPieces[] = {u"x", u"'", u"\"", u"{", u"}", u"(", u")", u"\\", u"/", u" ", u"\n",
                                            u"q(", u"s{", u"m/", u"\n\n", u"EOT\n", u"print <<EOT;\n"};
  std::mt19937 random(3176);
  for (int round = 0; round < 4; ++round) {
    TPerlDocument perl(LongTokenScript());
    for (int edit = 0; edit < 60; ++edit) {
      SCOPED_TRACE(testing::Message() << "round " << round << " edit " << edit);
      const int32_t lines = perl.Document.LineCount();
      const int32_t line = std::uniform_int_distribution<int32_t>(0, lines - 1)(random);
      const int32_t length = perl.Document.GetLine(line)->Length;
      const int32_t column = std::uniform_int_distribution<int32_t>(0, length)(random);
      switch (random() % 4) {
        case 0:
          if (column < length) {
            perl.Replace({line, column}, {line, column + 1}, u"");
            break;
          }
          [[fallthrough]];
        case 1:
        case 2:
          perl.Insert({line, column}, kPieces[random() % std::size(kPieces)]);
          break;
        default:
          if (lines > 2) perl.DeleteLines(line, std::min<int32_t>(1 + static_cast<int32_t>(random() % 3), lines - line));
          break;
      }
      ExpectAsFreshlyAnalysedIgnoringStyles(perl);
      if (HasFailure()) return;
    }
  }
}

// The fixture's store holds four rows per block and three blocks at once, so the rows the
// analysis reads are paged in and out while it marks them.
TEST(PerlLongTokenEditTest, AnEditDeepInsideALongTokenReadsTheRowsAroundItNotTheToken) {
  std::u16string text = u"my $s = 'start\n" + BodyRows(2000, u" text") + u"end';\nprint 1;\n";
  TPerlDocument perl(text);
  const std::string before = perl.Words();
  perl.Analysed.clear();
  perl.Insert({1000, 3}, u"x");
  ASSERT_EQ(perl.Analysed.size(), 1u);
  EXPECT_LE(perl.Analysed[0].Count, 3 * 64);
  EXPECT_GE(perl.Analysed[0].Index, 1000 - 64);
  ExpectAsFreshlyAnalysedIgnoringStyles(perl);
  // The quote that closes the string early changes every row after it.
  perl.Analysed.clear();
  perl.Insert({1000, 3}, u"'");
  ASSERT_EQ(perl.Analysed.size(), 1u);
  EXPECT_GE(perl.Analysed[0].Index + perl.Analysed[0].Count, 2000);
  ExpectAsFreshlyAnalysedIgnoringStyles(perl);
  perl.Replace({1000, 3}, {1000, 5}, u"");
  EXPECT_EQ(perl.Words(), before);
}

}  // namespace
}  // namespace qm::test
