// Word motions and double-click ranges of the plain-text analyzer: classes, blanks, real line
// ends against wrapped rows, prolonged sound marks and surrogate pairs.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "editor/control/TokenAnalyzerStd.h"
#include "editor/document/MOXDocumentError.h"
#include "tests/editor/control/LinePositionText.h"
#include "tests/editor/control/WordTestDocument.h"

namespace qm::test {
namespace {

using test::Describe;

// Writes a range as "line:column-line:column", the form the expected strings of the range tests
// use; the end is exclusive.
std::string Describe(TLinePosition start, TLinePosition end) { return Describe(start) + "-" + Describe(end); }

// Rows wrap after four units; kUnitRows puts every unit in a row of its own, splitting pairs.
constexpr TRowLimits kFlat{};
constexpr TRowLimits kWrap4{4, 4096};
constexpr TRowLimits kUnitRows{0, 1};

// One case: the text and its wrapping, the position to start from, and the result as Describe
// prints it.
struct TMotionRow {
  const char* name;
  std::u16string text;
  TRowLimits limits;
  TLinePosition from;
  const char* expected;
};

// Shares one analyzer among the three operations under test. Each operation sets the document
// before it asks, because ExpectEach builds a new document for every row and the previous one is
// gone by then.
class TokenAnalyzerStdTest : public ::testing::Test {
public:
  TTokenAnalyzerStd analyzer;

  // Takes the operation as a member pointer, so the same loop serves next word, previous word and
  // word range.
  void ExpectEach(std::span<const TMotionRow> rows,
                  std::string (TokenAnalyzerStdTest::*operation)(TWordTestDocument&, TLinePosition)) {
    for (const TMotionRow& row : rows) {
      SCOPED_TRACE(row.name);
      TWordTestDocument document(row.text, row.limits);
      EXPECT_EQ((this->*operation)(document, row.from), row.expected);
    }
  }

  std::string NextWord(TWordTestDocument& document, TLinePosition from) {
    analyzer.SetDocument(&document.Document());
    // Starts at a position that no row expects, so a result left unset fails the comparison.
    TLinePosition to{-1, -1};
    analyzer.NextWord(from, to);
    return Describe(to);
  }
  std::string PrevWord(TWordTestDocument& document, TLinePosition from) {
    analyzer.SetDocument(&document.Document());
    TLinePosition to{-1, -1};
    analyzer.PrevWord(from, to);
    return Describe(to);
  }
  std::string WordRange(TWordTestDocument& document, TLinePosition at) {
    analyzer.SetDocument(&document.Document());
    TLinePosition start{-1, -1};
    TLinePosition end{-1, -1};
    analyzer.GetWordRange(at, start, end);
    return Describe(start, end);
  }
};

TEST_F(TokenAnalyzerStdTest, NextWordSkipsTheRunUnderThePositionThenBlanks) {
  // In "abc  def" the run ends at column 3 and the blanks at 5. Wrapping does not end a word:
  // "abcdefgh ij" becomes "abcd", "efgh" and " ij", so from 0:1 the motion passes both full rows
  // and the blank, to 2:1. A real line end does stop it. Surrogate pairs of one class form one
  // run, so two of them after "a" lead from column 1 to 5.
  const TMotionRow rows[] = {
      {"letters then blanks", u"abc  def", kFlat, {0, 0}, "0:5"},
      {"from blanks only the blanks", u"ab \t cd", kFlat, {0, 2}, "0:5"},
      {"an underscore ends a word of letters", u"ab_cd", kFlat, {0, 0}, "0:2"},
      {"digits are a class of their own", u"ab12 x", kFlat, {0, 0}, "0:2"},
      {"the ideographic space is not blank", u"漢字　かな", kFlat, {0, 0}, "0:2"},
      {"the last word stops at the real line end", u"abc\ndef", kFlat, {0, 1}, "0:3"},
      {"at the real line end it stays", u"abc\ndef", kFlat, {0, 3}, "0:3"},
      {"a column past the text is clamped", u"abc\ndef", kFlat, {0, 9}, "0:3"},
      {"a word goes on in the next wrapped row", u"abcdefgh ij", kWrap4, {0, 1}, "2:1"},
      {"blanks after a word that ends a row are skipped in the next row", u"abcd efg", kWrap4, {0, 0}, "1:1"},
      {"the next word at a row start is reached there", u"abc efgh", kWrap4, {0, 0}, "1:0"},
      {"the last wrapped row still stops at the real end", u"abcdef\nxy", kWrap4, {1, 0}, "1:2"},
      {"katakana with prolonged marks is one word", u"カード abc", kFlat, {0, 0}, "0:4"},
      {"hiragana and katakana are two words", u"ひらカタ", kFlat, {0, 0}, "0:2"},
      {"marks after hiragana go with the hiragana", u"かーーカ", kFlat, {0, 0}, "0:3"},
      {"a pair is passed whole", u"a\U0001F600\U0001F600b", kFlat, {0, 1}, "0:5"},
      {"from between the halves the whole pair is passed", u"a\U0001F600\U0001F600b", kFlat, {0, 2}, "0:5"},
      {"a pair split over rows is passed whole", u"a\U0001F600b", kUnitRows, {1, 0}, "3:0"},
  };
  ExpectEach(rows, &TokenAnalyzerStdTest::NextWord);
}

TEST_F(TokenAnalyzerStdTest, PrevWordStepsBackOverBlanksToTheStartOfTheRunFound) {
  // The order matters: first back over blanks, then to the start of the run found there. From 0:5
  // in "abc  def" that passes columns 4 and 3 and then the whole of "abc"; from 0:7 there is no
  // blank before the position, so it stops at 5. At column 0 a real line end is a stop of its own,
  // at 0:3, while a wrapped row just continues in the row before.
  const TMotionRow rows[] = {
      {"from the next word's start to this word's start", u"abc  def", kFlat, {0, 5}, "0:0"},
      {"from inside a word to its start", u"abc  def", kFlat, {0, 7}, "0:5"},
      {"from the end of the text", u"abc  def", kFlat, {0, 8}, "0:5"},
      {"blanks back to the line start give the line start", u"   ab", kFlat, {0, 2}, "0:0"},
      {"at column 0 of line 0 it stays", u"abc", kFlat, {0, 0}, "0:0"},
      {"at column 0 after a real line end, to that end", u"abc\ndef", kFlat, {1, 0}, "0:3"},
      {"at column 0 of a wrapped row, on in the row before", u"abcdefgh", kWrap4, {1, 0}, "0:0"},
      {"inside a wrapped row, back over the wrap", u"abcdefgh", kWrap4, {1, 2}, "0:0"},
      {"a word starting a wrapped row", u"abc efgh", kWrap4, {1, 3}, "1:0"},
      {"unassigned characters are words of one", u"a\u0500\u0500", kFlat, {0, 3}, "0:2"},
      {"a prolonged mark goes with the katakana before", u"abカー", kFlat, {0, 4}, "0:2"},
      {"pairs are stepped whole", u"a\U0001F600\U0001F600", kFlat, {0, 5}, "0:1"},
      {"from between the halves", u"a\U0001F600\U0001F600", kFlat, {0, 4}, "0:1"},
      {"a pair split over rows", u"a\U0001F600b", kUnitRows, {3, 0}, "1:0"},
  };
  ExpectEach(rows, &TokenAnalyzerStdTest::PrevWord);
}

TEST_F(TokenAnalyzerStdTest, WordRangeIsTheRunOfTheClassAtThePosition) {
  // The end stays on the row where the word ends: "abcdefgh" gives 1:4, not 2:0. At the text end
  // the range is empty. A prolonged mark takes its class from the kana before its run, else from
  // the kana after it, and is katakana if neither is there. So the marks in "aーーか" join the
  // hiragana behind them, giving 1 to 4, while the mark in "かーカ" stays with the hiragana before
  // it.
  const TMotionRow rows[] = {
      {"a word of letters", u"ab cd", kFlat, {0, 4}, "0:3-0:5"},
      {"a run of blanks", u"ab  cd", kFlat, {0, 2}, "0:2-0:4"},
      {"a word over wrapped rows ends on its row", u"abcdefgh ij", kWrap4, {1, 1}, "0:0-1:4"},
      {"at the text end both ends are there", u"ab\ncd", kFlat, {0, 2}, "0:2-0:2"},
      {"past the text end too", u"ab\ncd", kFlat, {0, 7}, "0:2-0:2"},
      {"an unassigned character alone", u"\u0500\u0500", kFlat, {0, 1}, "0:1-0:2"},
      {"a pair from its low half", u"a\U0001F600b", kFlat, {0, 2}, "0:1-0:3"},
      {"a pair split over rows", u"a\U0001F600b", kUnitRows, {2, 0}, "1:0-2:1"},
      {"prolonged marks after katakana select with it", u"あカーード", kFlat, {0, 2}, "0:1-0:5"},
      {"a mark between hiragana and katakana takes the one before", u"かーカ", kFlat, {0, 1}, "0:0-0:2"},
      {"a mark after latin takes the katakana after", u"aーカ", kFlat, {0, 1}, "0:1-0:3"},
      {"a mark after latin takes the hiragana after", u"aーーか", kFlat, {0, 2}, "0:1-0:4"},
      {"a lone mark is katakana", u"ー", kFlat, {0, 0}, "0:0-0:1"},
      {"marks look back over a wrapped row", u"かなかーーー", kWrap4, {1, 1}, "0:0-1:2"},
  };
  ExpectEach(rows, &TokenAnalyzerStdTest::WordRange);
}

TEST_F(TokenAnalyzerStdTest, OnlyTabAndSpaceAreBlank) {
  struct TClassRow {
    char16_t ch;
    bool blank;
  };
  // The ideographic space, the line feed and the null character are listed because they could be
  // taken for blanks; word motions stop at them instead of skipping them.
  const TClassRow rows[] = {{u'\t', true}, {u' ', true}, {u'\u3000', false}, {u'\n', false}, {u'\0', false},
                            {u'a', false}};
  for (const TClassRow& row : rows) {
    // The cast makes the trace show a number, which also works for the control characters.
    SCOPED_TRACE(static_cast<int>(row.ch));
    EXPECT_EQ(analyzer.IsBlankClass(analyzer.CharClass(row.ch)), row.blank);
  }
  EXPECT_EQ(analyzer.CharClass(u'a'), 0x0902u);
}

TEST_F(TokenAnalyzerStdTest, ALongRunOfProlongedMarksIsOneWord) {
  // The word has 3001 units. At four to a row, row 750 starts with unit 3000, the last mark,
  // followed by the blank and the "x". So the word ends at 750:1 and the next one starts at 750:2.
  const std::u16string text = u"カ" + std::u16string(3000, u'ー') + u" x";
  TWordTestDocument document(text, kWrap4);
  // Row 100 lies deep inside the run: the class is found back over 100 wrapped rows.
  EXPECT_EQ(WordRange(document, {100, 2}), "0:0-750:1");
  EXPECT_EQ(NextWord(document, {0, 0}), "750:2");
  // From the word's end the motion has to cross all 750 row breaks back to the first character.
  EXPECT_EQ(PrevWord(document, {750, 1}), "0:0");
}

TEST_F(TokenAnalyzerStdTest, APositionOutsideTheDocumentRaises) {
  TWordTestDocument document(u"abc");
  analyzer.SetDocument(&document.Document());
  TLinePosition to;
  EXPECT_THROW(analyzer.NextWord({1, 0}, to), EMOXDocumentError);
  EXPECT_THROW(analyzer.PrevWord({-1, 0}, to), EMOXDocumentError);
}

}  // namespace
}  // namespace qm::test
