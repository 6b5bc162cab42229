// Tests of the token-parse processer on single lines: token IDs and tables, the runs of a line
// from a start state and from stored words, and the bounds it keeps.
#include "editor/parse/TokenParseProcesser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/parse/MiniLanguage.h"
#include "tests/editor/parse/support/LineVector.h"

namespace qm::test {
namespace {

// Puts lines of a small test language through the processer and compares the runs it returns with
// expected strings. A case is a TLine, which RecordOf turns into the record the processer reads.
// Parse then selects the package, provides a buffer of RunCapacityFor runs and renders the result
// as text. Later tests call ParseLine directly, to pass buffers that are too small or null and a
// record without text.
struct TLine {
  std::u16string text;
  TLineEndKind endKind = kEndOfDocument;
  TParseState startState = 0;
  uint16_t continuedFrom = 0;
  uint16_t continuedTo = 0;
  uint16_t tokenWord = 0;
};

// The record borrows the text's pointer, so the line must outlive it and its text must stay
// unchanged. Length has 16 bits, which limits a case to 65,535 characters.
TLineRecord RecordOf(TLine& line) {
  TLineRecord record;
  record.Text = line.text.data();
  record.Length = static_cast<uint16_t>(line.text.size());
  record.EndKind = line.endKind;
  record.StartState = line.startState;
  record.ContinuedFrom = line.continuedFrom;
  record.ContinuedTo = line.continuedTo;
  record.TokenWord = line.tokenWord;
  return record;
}

// Takes the line by value so that the record points into a copy that lives until the runs are
// rendered.
std::string Parse(TParserPackage& package, TLine line, uint32_t nextStartWord = 0) {
  package.Select();
  const TLineRecord record = RecordOf(line);
  std::vector<TTokenRun> runs(static_cast<size_t>(RunCapacityFor(record)));
  // ParseLine returns how many runs it wrote; cutting the vector to that count keeps unwritten
  // entries out of the rendered text.
  runs.resize(static_cast<size_t>(
      package.Processer().ParseLine(record, nextStartWord, runs.data(), static_cast<int32_t>(runs.size()))));
  return RenderRuns(runs);
}

TEST(TokenParseProcesserTest, NumbersTokenIdsFromTheTablesInOrder) {
  TMiniPackage package;
  TTokenParseProcesser& processer = package.Processer();
  EXPECT_EQ(processer.TokenIdCount(), kMiniIdCount);
  EXPECT_EQ(processer.TableCount(), 3);
  EXPECT_EQ(processer.ParserOf(0), nullptr);
  EXPECT_EQ(processer.ParserOf(kMiniIdCount), nullptr);
  // Word and keyword are two kinds of one parser, so both IDs lead to it and its IdBase is the
  // word's ID.
  EXPECT_EQ(processer.ParserOf(kMiniWord), processer.ParserOf(kMiniKeyword));
  EXPECT_EQ(processer.ParserOf(kMiniWord)->IdBase(), kMiniWord);
  EXPECT_EQ(processer.ParserOf(kMiniCapitals)->IdBase(), kMiniCapitals);
  EXPECT_EQ(processer.MappedParsers().size(), 7u);
  for (int32_t i = 0; i < processer.TableCount(); ++i) EXPECT_EQ(processer.Table(i).StateIndex(), i);
}

TEST(TokenParseProcesserTest, TheStateAfterATokenDependsOnTheTableThatRecognisedIt) {
  TMiniPackage package;
  TTokenParseProcesser& processer = package.Processer();
  EXPECT_EQ(processer.Table(0).NextAfter(kMiniDigits), &processer.Table(1));
  EXPECT_EQ(processer.Table(1).NextAfter(kMiniDigits), &processer.Table(0));
  EXPECT_EQ(processer.Table(2).NextAfter(kMiniString), &processer.Table(0));
  EXPECT_EQ(processer.Table(0).NextAfter(kMiniComment), &processer.Table(0));   // stays
  EXPECT_EQ(processer.Table(2).NextAfter(kMiniComment), &processer.Table(2));   // not listed there
  // The first 1 is recognised in state 0 and leads to state 1, which holds for the blank and the
  // 2. Digits in state 1 lead back to state 0, so the second blank and the 3 are reported there.
  EXPECT_EQ(Parse(package, {u"1 2 3"}), "0.6:1 1.0:1 1.6:1 0.0:1 0.6:1");
}

TEST(TokenParseProcesserTest, ATableNeedsANextTableForEveryKind) {
  TTokenParserTable table;
  class TTwoKinds : public TTokenParser {
  public:
    TCheckResult Check(char16_t) override { return TCheckResult::None; }
    int32_t KindCount() const override { return 2; }
  } parser;
  // The parser reports two kinds, so a list with one next table is refused and a list with two is
  // accepted.
  EXPECT_THROW(table.Add(&parser, {&table}), ETokenParserError);
  EXPECT_NO_THROW(table.Add(&parser, {&table, &table}));
  EXPECT_THROW(table.Add(nullptr), ETokenParserError);
}

struct TRunCase {
  const char* name;
  TLine line;
  const char* runs;
};

TEST(TokenParseProcesserTest, ParsesALineFromItsStartState) {
  // Lengths add up to the text plus its line end: x with CR LF gives 1 + 2. In "!AB x" the empty
  // token moves to state 2 without using up the exclamation mark, which then becomes the plain run
  // 2.0:1; AB in capitals leads back to state 0.
  const TRunCase cases[] = {
      {"empty last line: one empty plain run", {u""}, "0.0:0"},
      {"empty last line in another state", {u"", kEndOfDocument, 2}, "2.0:0"},
      {"word, blank, digits completed at the end", {u"ab 12"}, "0.4:2 1.0:1 1.6:2"},
      {"keyword kind", {u"kw 12"}, "0.5:2 0.0:1 0.6:2"},
      {"no word right after a digit", {u"1ab"}, "0.6:1 1.0:2"},
      {"empty token switches state", {u"!AB x"}, "2.0:1 2.8:2 0.0:1 0.4:1"},
      {"the character ending a token is examined again", {u"ab!"}, "0.4:2 2.0:1"},
      {"claimed string with an escape", {u"\"a\\\"b\" x"}, "0.1:6 1.0:1 1.4:1"},
      {"comment ends before the line end", {u"#c", kEndLF}, "0.2:2 0.0:1"},
      {"CR LF line end is fed as two characters", {u"x", kEndCRLF}, "0.4:1 1.0:2"},
      {"candidate completed inside the line", {u"a<<<.>>>c"}, "0.4:1 1.3:7 1.4:1"},
      {"claim running into the line end", {u"\"open", kEndLF}, "0.1:6"},
      {"candidate left open is plain text", {u"<<<.", kEndLF}, "0.0:5"},
      {"wrapped row has no line end", {u"ab", kEndContinued}, "0.0:2"},
      {"string at the very end of the document", {u"\""}, "0.1:1"},
  };
  TMiniPackage package;
  for (const TRunCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Parse(package, row.line), row.runs);
  }
}

TEST(TokenParseProcesserTest, ParsesALineFromItsStoredWords) {
  const uint16_t continued = kContinuedTokenBit;
  // The numbers after the end kind are startState, continuedFrom, continuedTo and tokenWord.
  // Parsing resumes at continuedFrom: for "  1ab" that is column 3, so the 1 is never reported as
  // digits, yet it still keeps ab from becoming a word. The result is one plain run of 5
  // characters plus the LF, 1.0:6.
  const TRunCase cases[] = {
      {"continued token covers text and line end", {u"abc", kEndLF, 1, 4, 0, kMiniString | continued}, "1.1:4"},
      {"continued token, then the state after it", {u"b\" 1", kEndLF, 1, 2, 0, kMiniString | continued},
       "1.1:2 1.0:1 1.6:1 0.0:1"},
      {"first token at column 0 is taken as stored", {u"kw x", kEndLF, 0, 2, 0, kMiniKeyword}, "0.5:2 0.0:1 0.4:1 1.0:1"},
      {"plain prefix keeps the start state and the character before",
       {u"  1ab", kEndLF, 1, 3, 0, 0}, "1.0:6"},
      {"continued claim ended at column 0", {u"1", kEndOfDocument, 1, 0, 0, kMiniString | continued}, "1.6:1"},
      {"stored words out of range are ignored", {u"a", kEndOfDocument, 77, 0, 0, 0x7FFE}, "0.4:1"},
  };
  TMiniPackage package;
  for (const TRunCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Parse(package, row.line), row.runs);
  }
}

TEST(TokenParseProcesserTest, TheLineEndContinuingIntoTheNextLineTakesItsToken) {
  TMiniPackage package;
  // continuedTo counts back from the end of the line, line end included: 7 characters and the LF
  // make 8, so 6 puts the start of the block at column 2. That cut is made when the next line's
  // start word carries the continued bit.
  const TLine line{u"x <<<..", kEndLF, 0, 0, 6, 0};
  const uint32_t insideBlock = MakeRunWord(1, kMiniBlock) | kContinuedTokenBit;
  EXPECT_EQ(Parse(package, line, insideBlock), "0.4:1 1.0:1 1.3:6");
  // Without the next line beginning inside the token, nothing is cut.
  EXPECT_EQ(Parse(package, line, MakeRunWord(1, 0)), "0.4:1 1.0:7");
  EXPECT_EQ(Parse(package, line, 0), "0.4:1 1.0:7");
}

TEST(TokenParseProcesserTest, NeverWritesPastTheCapacity) {
  TMiniPackage package;
  package.Select();
  std::u16string text = u"ab 12 cd";
  TLineRecord record;
  record.Text = text.data();
  record.Length = static_cast<uint16_t>(text.size());
  record.EndKind = kEndOfDocument;
  for (int32_t capacity = 0; capacity <= 6; ++capacity) {
    SCOPED_TRACE(capacity);
    // Four extra entries behind the allowed capacity hold a known value, so that a write past the
    // end shows up.
    const TTokenRun canary{0xDEADBEEF, -7};
    std::vector<TTokenRun> runs(static_cast<size_t>(capacity) + 4, canary);
    const int32_t count = package.Processer().ParseLine(record, 0, runs.data(), capacity);
    // With enough room the line gives five runs, of lengths 2, 1, 2, 1 and 2.
    EXPECT_EQ(count, std::min(capacity, 5));
    int32_t covered = 0;
    for (int32_t i = 0; i < count; ++i) covered += runs[static_cast<size_t>(i)].Length;
    if (capacity > 0) {
      // A short buffer loses detail but no characters: with capacity 1, the single run has length
      // 8.
      EXPECT_EQ(covered, 8);
    }
    for (size_t i = static_cast<size_t>(capacity); i < runs.size(); ++i) EXPECT_EQ(runs[i], canary);
  }
  // A null buffer yields no runs, even when the capacity passed with it is 5.
  EXPECT_EQ(package.Processer().ParseLine(record, 0, nullptr, 5), 0);
}

TEST(TokenParseProcesserTest, AnEmptyTokenThatNeverLeavesItsStateCannotHangTheParser) {
  TParserPackage package(TLoopProcesser::Class());
  // The result is one plain run over the three characters and the LF.
  EXPECT_EQ(Parse(package, {u"a@b", kEndLF}), "0.0:4");
}

TEST(TokenParseProcesserTest, RefusesALineWhoseTextIsNotResident) {
  TMiniPackage package;
  TLineRecord record;
  // Text is left unset while Length claims three characters; both ParseLine and AnalyzeLine must
  // throw.
  record.Length = 3;
  TTokenRun run;
  EXPECT_THROW(package.Processer().ParseLine(record, 0, &run, 1), ETokenParserError);
  EXPECT_THROW(package.Processer().AnalyzeLine(record), ETokenParserError);
}

}  // namespace
}  // namespace qm::test
