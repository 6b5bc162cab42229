// Token lookup shared by every analyzer: the run at a position, tokens continued over lines,
// the kernel's run buffer and run ends the parsers put inside a surrogate pair.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/control/TokenAnalyzerStd.h"
#include "editor/document/SurrogatePair.h"
#include "tests/editor/control/LinePositionText.h"
#include "tests/editor/control/WordTestDocument.h"

namespace qm::test {
namespace {

using test::Describe;

// A quoted string that may run over lines.
class TQuoteParser : public TTokenParser {
public:
  // The opening quote is counted and starts the token; with a length above 0, the next character
  // claims it, and IsEnd then decides how far it goes.
  TCheckResult Check(char16_t ch) override {
    if (Length() > 0) return TCheckResult::Claimed;
    if (ch == u'"') {
      // The same parser reads later strings too, and a flag left over from the last one would end
      // the new token at once.
      closed_ = false;
      CountChar();
    }
    return TCheckResult::None;
  }
  bool IsEnd(char16_t ch) override {
    if (closed_) return true;
    // The closing quote is noted but does not end the token yet; the next character does. That way
    // the quote itself belongs to the token: "b" with its quotes is three units long.
    closed_ = ch == u'"';
    return false;
  }
  TCheckResult CheckEnd() override { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

private:
  bool closed_ = false;
};

// A token of one high surrogate: its end falls between the halves of a pair.
class THighHalfParser : public TTokenParser {
public:
  // Counts one high surrogate and is complete at whatever follows, so the token is one unit long
  // and the low half falls to the next run.
  TCheckResult Check(char16_t ch) override {
    if (Length() > 0) return TCheckResult::Complete;
    if (IsHighSurrogate(ch)) CountChar();
    return TCheckResult::None;
  }
};

// The ids follow the order in which the parsers are added to the table, starting at 1; 0 in the
// expected strings is plain text.
constexpr TTokenId kQuoteId = 1;
constexpr TTokenId kHighHalfId = 2;

class TQuoteProcesser : public TTokenParseProcesser {
public:
  TQuoteProcesser() {
    TTokenParserTable* table = AddTable();
    table->Add(AddParser<TQuoteParser>());
    table->Add(AddParser<THighHalfParser>());
    Compile();
  }
  static const TProcesserClass& Class() {
    // Built at the first call and kept until the program ends, so the documents of all tests can
    // share it.
    static const TProcesserClass processerClass{"TQuoteProcesser", []() -> std::unique_ptr<TTokenParseProcesser> {
                                                  return std::make_unique<TQuoteProcesser>();
                                                }};
    return processerClass;
  }
};

class TokenAnalyzerTest : public ::testing::Test {
protected:
  TTokenAnalyzerStd analyzer;

  // The analyzer works on the document returned here, so a test must hold on to it for as long as
  // it asks for tokens.
  std::unique_ptr<TWordTestDocument> Open(std::u16string_view text) {
    auto document = std::make_unique<TWordTestDocument>(text, TRowLimits{},
                                                        std::make_unique<TMOXParserPackage>(TQuoteProcesser::Class()));
    analyzer.SetDocument(&document->Document());
    return document;
  }
  // "word start-end"
  std::string TokenAt(TLinePosition pos) {
    // Starts with a word and positions that no test expects, so a value GetTokenAt does not set is
    // noticed.
    uint32_t word = 0xFFFF;
    TLinePosition start{-1, -1};
    TLinePosition end{-1, -1};
    analyzer.GetTokenAt(pos, word, start, end);
    return std::to_string(word) + " " + Describe(start) + "-" + Describe(end);
  }
};

TEST_F(TokenAnalyzerTest, TokenAtGivesTheRunHoldingTheColumnOnItsLine) {
  struct TRow {
    const char* name;
    TLinePosition at;
    const char* expected;
  };
  // Rows: 'ab "cd' LF, 'ef' LF, 'g" h' LF, '' end.
  const TRow rows[] = {
      {"plain text before a token", {0, 1}, "0 0:0-0:3"},
      {"a token continued on the next line is the line's last run", {0, 4}, "1 0:3-0:6"},
      {"a line wholly inside a token", {1, 1}, "1 1:0-1:2"},
      {"the end of a token continued from before", {2, 0}, "1 2:0-2:2"},
      {"plain text after it", {2, 3}, "0 2:2-2:4"},
      {"a column past the text is clamped", {2, 40}, "0 2:2-2:4"},
      {"an empty last line", {3, 0}, "0 3:0-3:0"},
  };
  auto document = Open(u"ab \"cd\nef\ng\" h\n");
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TokenAt(row.at), row.expected);
  }
}

TEST_F(TokenAnalyzerTest, ARunBufferTooSmallForTheLineDoesNotMergeRuns) {
  auto document = Open(u"a \"b\" c \"d\" e");
  const std::string expected = TokenAt({0, 9});
  ASSERT_EQ(expected, "1 0:8-0:11");
  // The line has five runs: 0-2, 2-5, 5-8, 8-11 and 11-13. Two entries cannot hold them and 64
  // can, and the answer must match the one given before a buffer was set.
  for (const size_t size : {size_t{2}, size_t{64}}) {
    SCOPED_TRACE(size);
    std::vector<TTokenRun> kernelRuns(size);
    analyzer.SetRunBuffer(kernelRuns.data(), static_cast<int32_t>(kernelRuns.size()));
    EXPECT_EQ(TokenAt({0, 9}), expected);
  }
  // Also takes away the pointer to the last vector, which ended with the loop. A null buffer must
  // work whatever size comes with it.
  analyzer.SetRunBuffer(nullptr, 100);
  EXPECT_EQ(TokenAt({0, 9}), expected);
}

TEST_F(TokenAnalyzerTest, TokenEndsInsideASurrogatePairAreMovedOutwards) {
  auto document = Open(u"a\U0001F600b");
  // The pair occupies columns 1 and 2, and the parser ends its token at 2. The token's end moves
  // out to 3, and the start of the plain run after it moves back from 2 to 1, so both answers
  // contain the whole pair.
  EXPECT_EQ(TokenAt({0, 1}), std::to_string(kHighHalfId) + " 0:1-0:3");
  EXPECT_EQ(TokenAt({0, 2}), "0 0:1-0:4");
}

TEST_F(TokenAnalyzerTest, ExtendingFollowsATokenOverTheLinesItCovers) {
  struct TRow {
    const char* name;
    TLinePosition from;
    bool end;  // ExtendTokenEnd, else ExtendTokenStart
    const char* expected;
  };
  // Rows: 'ab "cd' LF (7 with its end), 'ef' LF, 'g" h' end.
  const TRow rows[] = {
      {"an end at the full length moves to the token's end", {0, 7}, true, "2:2"},
      {"an end inside the text stays", {0, 5}, true, "0:5"},
      {"an end after the token's last line is only clamped", {2, 9}, true, "2:4"},
      {"a start at column 0 moves to the token's start", {2, 0}, false, "0:3"},
      {"from a line wholly inside the token", {1, 0}, false, "0:3"},
      {"a start inside the text stays", {2, 1}, false, "2:1"},
      {"line 0 is as far as it goes", {0, 0}, false, "0:0"},
  };
  auto document = Open(u"ab \"cd\nef\ng\" h");
  // An end is followed to the next lines only from the full length, line end included: 0:7 leads
  // to 2:2, where the string closes, but 0:5 stays. A start is followed back only from column 0,
  // so 2:0 leads to 0:3 and 2:1 stays.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    TLinePosition pos = row.from;
    if (row.end)
      analyzer.ExtendTokenEnd(pos);
    else
      analyzer.ExtendTokenStart(pos);
    EXPECT_EQ(Describe(pos), row.expected);
  }
}

TEST_F(TokenAnalyzerTest, AStartOnATokenThatBeginsAtColumnZeroStopsThere) {
  auto document = Open(u"\"ab\ncd\" e");
  TLinePosition pos{1, 0};
  analyzer.ExtendTokenStart(pos);
  EXPECT_EQ(Describe(pos), "0:0");
}

}  // namespace
}  // namespace qm::test
