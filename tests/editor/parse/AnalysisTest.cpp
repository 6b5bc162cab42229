// Tests of analysis: the words stored in each line record, the token callback, and that any line
// parsed from its words gives the runs of a whole pass, also after re-analysing edited lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/editor/parse/MiniLanguage.h"
#include "tests/editor/parse/support/LineVector.h"

namespace qm::test {
namespace {

// Parsing a line alone can yield runs of length 0, such as the one for an empty token. They cover
// no text, so they are dropped before the comparison with a whole pass.
std::vector<TTokenRun> WithoutEmptyRuns(std::vector<TTokenRun> runs) {
  std::erase_if(runs, [](const TTokenRun& run) { return run.Length == 0; });
  return runs;
}

// Puts the four stored words into one string, so that a mismatch shows them all at once. The token
// word is in hex because its top bit, 8000, marks a token that began on an earlier line.
std::string Words(const TLineRecord& record) {
  char text[64];
  std::snprintf(text, sizeof text, "state %u token %04X from %u to %u", record.StartState, record.TokenWord,
                record.ContinuedFrom, record.ContinuedTo);
  return text;
}

TEST(AnalysisTest, StoresTheWordsEachLineNeedsToBeParsedAlone) {
  const std::u16string text = u"x \"ab\ncd\ne\" 12\n!AB <<<.\n..>>> kw";
  const struct {
    const char* words;
    const char* runs;
  } expected[] = {
      {"state 0 token 0004 from 1 to 4", "0.4:1 1.0:1 1.1:4"},           // string opens at column 2
      {"state 1 token 8001 from 3 to 3", "1.1:3"},                       // wholly inside it
      {"state 1 token 8001 from 2 to 0", "1.1:2 1.0:1 1.6:2 0.0:1"},     // it ends; digits in state 1
      {"state 0 token 0007 from 0 to 5", "2.0:1 2.8:2 0.0:1 0.3:5"},     // empty token at column 0
      {"state 0 token 8003 from 5 to 0", "0.3:5 1.0:1 1.5:2"},           // candidate completed
  };
  TMiniPackage package;
  TLineVector lines(text);
  lines.AnalyzeAll(package);
  ASSERT_EQ(lines.Count(), 5);
  for (int32_t i = 0; i < lines.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Words(lines.Record(i)), expected[i].words);
    EXPECT_EQ(RenderRuns(lines.ParseLine(package, i)), expected[i].runs);
  }
}

// Tokens that stay within one line, such as x, AB and kw, are not reported. The string has length
// 4 + 3 + 2 = 9 and the block 5 + 5 = 10, line ends included. Each is reported once, at the line
// and column where it began.
TEST(AnalysisTest, ReportsTokensThatBeganOnAnEarlierLine) {
  TMiniPackage package;
  TLineVector lines(u"x \"ab\ncd\ne\" 12\n!AB <<<.\n..>>> kw");
  std::vector<std::string> calls;
  struct TSink {
    std::vector<std::string>* calls;
    static void Token(void* self, int32_t line, int32_t column, int32_t skip, int32_t length, uint32_t word) {
      static_cast<TSink*>(self)->calls->push_back(std::to_string(line) + ":" + std::to_string(column) + " skip " +
                                                  std::to_string(skip) + " length " + std::to_string(length) + " " +
                                                  RenderRuns({TTokenRun{word, length}}));
    }
  } sink{&calls};
  package.Select();
  TTokenParseProcesser& processer = package.Processer();
  processer.SetTokenCallback(TTokenCallback(&sink, &TSink::Token));
  processer.BeginParse(0, 0);
  for (int32_t i = 0; i < lines.Count(); ++i) processer.AnalyzeLine(lines.Record(i));
  // The callback points to the local sink, while the processer belongs to all packages of its
  // class, so it is taken off again.
  processer.SetTokenCallback(TTokenCallback());
  EXPECT_EQ(calls, (std::vector<std::string>{"0:2 skip 0 length 9 1.1:9", "3:4 skip 0 length 10 0.3:10"}));
  EXPECT_EQ(processer.LineIndex(), 5);
}

TEST(AnalysisTest, TheCurrentWordTellsTheStateAndAClaimRunningOn) {
  TMiniPackage package;
  TLineVector lines(u"12\n\"open\nx");
  package.Select();
  TTokenParseProcesser& processer = package.Processer();
  processer.BeginParse(0, 0);
  processer.AnalyzeLine(lines.Record(0));
  EXPECT_EQ(processer.CurrentWord(), MakeRunWord(1, 0));
  processer.AnalyzeLine(lines.Record(1));
  EXPECT_EQ(processer.CurrentWord(), MakeRunWord(1, kMiniString | kContinuedTokenBit));
}

// Lengths run from 0 to maxLength inclusive, so empty texts occur too. A character listed twice in
// the alphabet is picked twice as often. The alphabet must not be empty, since size() - 1 would
// wrap round.
std::u16string RandomText(std::mt19937& random, const std::u16string& alphabet, size_t maxLength) {
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::u16string text(length(random), u' ');
  for (char16_t& ch : text) ch = alphabet[pick(random)];
  return text;
}

// The lines must have been analysed already. Their character counts tell the whole pass where to
// cut its runs, so that both sides can be compared line by line.
void ExpectLinesMatchWholePass(TParserPackage& package, TLineVector& lines, const std::u16string& text) {
  std::vector<int32_t> lengths;
  for (int32_t i = 0; i < lines.Count(); ++i) lengths.push_back(lines.Record(i).CharCount());
  const auto whole = WholePassRuns(package, text, lengths);
  for (int32_t i = 0; i < lines.Count(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    EXPECT_EQ(RenderRuns(WithoutEmptyRuns(lines.ParseLine(package, i))), RenderRuns(whole[static_cast<size_t>(i)]));
  }
}

TEST(AnalysisTest, EveryLineParsedFromItsWordsGivesTheRunsOfAWholePass) {
  const std::u16string alphabet = u"abkw 12 \"\\#<<>>..!AB\n\n\r";
  TMiniPackage package;
  // The fixed seed repeats the same texts on each run, so the round and wrap of a failure can be
  // found again.
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    const std::u16string text = RandomText(random, alphabet, 120);
    // Wrapping one text at different widths cuts the same tokens in different places, also in rows
    // that have no end characters.
    for (int32_t wrap : {0, 4, 9}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " wrap " << wrap);
      TLineVector lines(text, wrap);
      lines.AnalyzeAll(package);
      ExpectLinesMatchWholePass(package, lines, text);
      if (HasFailure()) return;
    }
  }
}

// Joins the lines with their ends, so that splitting the result again should give the same lines.
std::u16string DocumentText(const TLineVector& lines) {
  std::u16string text;
  for (int32_t i = 0; i < lines.Count(); ++i) text += lines.FullText(i);
  return text;
}

TEST(AnalysisTest, ReanalysingEditedLinesGivesTheWordsOfAFullAnalysis) {
  // Multi-line tokens here are claims only: the document's default re-parse test follows claims;
  // a language whose candidates span lines widens the range itself.
  const std::u16string alphabet = u"abkw 12 \"\"\\#>.!AB\n\n";
  TMiniPackage package;
  std::mt19937 random(77);
  for (int round = 0; round < 60; ++round) {
    TLineVector lines(RandomText(random, alphabet, 80));
    lines.AnalyzeAll(package);
    // The edits build on one another, so a wrong word left behind by one of them can still show up
    // after a later one.
    for (int edit = 0; edit < 25; ++edit) {
      const int32_t count = lines.Count();
      // The range 0 to count - 1 needs at least one line, even when the random text is empty.
      const int32_t first = std::uniform_int_distribution<int32_t>(0, count - 1)(random);
      const int32_t oldCount = std::uniform_int_distribution<int32_t>(0, std::min(3, count - first))(random);
      std::vector<std::u16string> added(std::uniform_int_distribution<size_t>(0, 3)(random));
      // Removing the tail without a replacement could leave the document with no line at all, so
      // one empty line is put in.
      if (first + oldCount == count && added.empty()) added.emplace_back();
      for (auto& line : added) {
        line = RandomText(random, alphabet, 10);
        // Each entry stands for a single line. A line feed inside it would make the fresh split
        // count more lines than the edited document has.
        std::erase(line, u'\n');
      }
      lines.Replace(package, first, oldCount, added);

      SCOPED_TRACE(testing::Message() << "round " << round << " edit " << edit);
      const std::u16string text = DocumentText(lines);
      TLineVector fresh(text);
      fresh.AnalyzeAll(package);
      ASSERT_EQ(lines.Count(), fresh.Count());
      for (int32_t i = 0; i < lines.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_EQ(Words(lines.Record(i)), Words(fresh.Record(i)));
      }
      ExpectLinesMatchWholePass(package, lines, text);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace qm::test
