// Word lists as tries, word tokens matched in the background, and the growable unit buffer.
#include <gtest/gtest.h>

#include <vector>

#include "perl/symbols/SymTokenParser.h"
#include "perl/symbols/TokenSearcher.h"
#include "perl/symbols/WordBuffer.h"
#include "perl/symbols/WordToken.h"

namespace qm {
namespace {

// An index is given out only when a word is new: the repeated for and the two refused calls take
// none, so the count ends at 3 although six words were offered.
TEST(TokenSearcherBuilder, IndexesWordsInOrderOfFirstAddition) {
  TTokenSearcherBuilder builder;
  EXPECT_EQ(builder.AddWord(u"for", 3), 0);
  EXPECT_EQ(builder.AddWord(u"foreach", 7), 1);
  EXPECT_EQ(builder.AddWord(u"fo", 2), 2) << "a prefix of a word becomes a word of its own";
  EXPECT_EQ(builder.AddWord(u"for", 3), 0) << "a word already present keeps its first index";
  EXPECT_EQ(builder.AddWord(u"", 0), -1);
  EXPECT_EQ(builder.AddWord(nullptr, 3), -1);
  EXPECT_EQ(builder.WordCount(), 3);
  EXPECT_EQ(builder.MaxLength(), 7);
}

// The second do keeps index 0 and takes no new one, so sub gets 2. Spaces at the ends and in runs
// add no words.
TEST(TokenSearcherBuilder, SplitsAListAtRunsOfSpaces) {
  TTokenSearcherBuilder builder;
  builder.AddWords(u"  do  require do   sub ");
  const auto searcher = builder.Build();
  EXPECT_EQ(searcher->WordCount(), 3);
  EXPECT_EQ(searcher->SearchString(u"do"), 0);
  EXPECT_EQ(searcher->SearchString(u"require"), 1);
  EXPECT_EQ(searcher->SearchString(u"sub"), 2);
}

// Both ways of missing a word are covered: fo and form stop inside a longer word, and formats runs
// past one. The < is found although it also begins <= and <=>.
TEST(TokenSearcher, SearchFindsWholeWordsOnly) {
  TTokenSearcherBuilder builder;
  builder.AddWords(u"format foreach for <=> <= <");
  const auto searcher = builder.Build();
  struct Row {
    const char16_t* text;
    int32_t index;
  } rows[] = {{u"for", 2}, {u"foreach", 1}, {u"<=>", 3}, {u"<", 5}, {u"", -1}, {u"fo", -1}, {u"form", -1},
              {u"formats", -1}, {u"x", -1}};
  for (const Row& row : rows) EXPECT_EQ(searcher->SearchString(row.text), row.index) << std::u16string(row.text).size();
}

// WordLength is above 0 only while the steps taken so far spell a whole word: 3 after for, then 0
// again after fore. The x that fails is not added, so the match stays at 4 units.
TEST(TokenSearcher, StepsTellWholeWordsAndStopAtTheFirstMismatch) {
  TTokenSearcherBuilder builder;
  builder.AddWords(u"for foreach");
  const auto searcher = builder.Build();
  searcher->Reset();
  EXPECT_TRUE(searcher->Step(u'f'));
  EXPECT_TRUE(searcher->Step(u'o'));
  EXPECT_EQ(searcher->WordLength(), 0);
  EXPECT_TRUE(searcher->Step(u'r'));
  EXPECT_EQ(searcher->WordLength(), 3);
  EXPECT_EQ(searcher->WordIndex(), 0);
  EXPECT_TRUE(searcher->Step(u'e'));
  EXPECT_EQ(searcher->WordLength(), 0);
  EXPECT_FALSE(searcher->Step(u'x'));
  EXPECT_FALSE(searcher->Step(u'a')) << "every step after a mismatch fails until the reset";
  EXPECT_EQ(searcher->MatchLength(), 4);
  EXPECT_EQ(std::u16string(searcher->Matched(), 4), u"fore");
}

// One word token with for, foreach and format (kinds 0, 1, 2) in a parser of its own.
class Keywords : public TWordToken {
public:
  // Called from this constructor so that the RegisterWords override below is reached; a virtual
  // call from the base constructor would run the base version.
  Keywords() { BuildSearcher(); }
  void RegisterWords(TTokenSearcherBuilder& builder) override { builder.AddWords(u"for foreach format"); }
};

// Makes no BuildSearcher call and registers nothing, so it stands for a word token without a list.
class NoWords : public TWordToken {};

class WordParser : public TSymTokenParser {
public:
  explicit WordParser(bool empty = false) : empty_(empty) {
    Construct();
    OnTokenFound = TTokenFoundEvent::Of<&WordParser::Record>(this);
    Reset();
  }
  // text_ only views the caller's text, and Record cuts slices from it while Parse and Finish run,
  // so that text must stay alive for the whole call.
  std::vector<std::u16string> Run(std::u16string_view text) {
    text_ = text;
    words_.clear();
    Reset();
    Parse(text.data(), static_cast<int32_t>(text.size()));
    Finish();
    return words_;
  }

protected:
  void CreateTokens() override {
    if (empty_)
      AddToken(0, std::make_unique<NoWords>());
    else
      AddToken(0, std::make_unique<Keywords>());
  }

private:
  void Record(int32_t start, int32_t length, int32_t id) {
    // The ID is written as one digit, which holds for 0 to 9; the single token here gives 0 to 2.
    // A match of foreach becomes "foreach/1".
    words_.push_back(std::u16string(text_.substr(start, length)) + u"/" + char16_t(u'0' + id));
  }
  bool empty_;
  std::u16string_view text_;
  std::vector<std::u16string> words_;
};

// In "for " the blank cannot carry the run on and for is a whole word, so it is reported. "form "
// breaks off inside format and reports nothing, not even the for it passed on the way.
TEST(WordToken, MatchesARunOnlyWhenItCannotGoOnAndIsAWholeWord) {
  WordParser parser;
  struct Row {
    const char16_t* text;
    std::vector<std::u16string> words;
  } rows[] = {
      {u"foreach ", {u"foreach/1"}},
      {u"for ", {u"for/0"}},
      {u"form ", {}},
      {u"x format(", {u"format/2"}},
      {u"foreach", {u"foreach/1"}},  // reported by Finish
      {u"fore", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(parser.Run(row.text), row.words) << std::u16string(row.text).size();
}

TEST(WordToken, WithNoWordsHasOneKindAndNeverMatches) {
  WordParser parser(true);
  // One kind rather than none, so that even a token without words takes up an ID.
  EXPECT_EQ(parser.Token(0)->KindCount(), 1);
  EXPECT_TRUE(parser.Run(u"for foreach ").empty());
}

// The 513th unit is the first that does not fit and brings the second step. Shrink empties the
// buffer and also cuts it back to one step, whereas Clear keeps the memory.
TEST(WordBuffer, GrowsAndShrinksInStepsOf512Units) {
  TWordBuffer buffer;
  EXPECT_EQ(buffer.Capacity(), 0);
  for (int i = 0; i < 512; ++i) buffer.Add(u'a');
  EXPECT_EQ(buffer.Capacity(), 512);
  buffer.Add(u'b');
  EXPECT_EQ(buffer.Capacity(), 1024);
  EXPECT_EQ(buffer.Count(), 513);
  buffer.Shrink();
  EXPECT_EQ(buffer.Count(), 0);
  EXPECT_EQ(buffer.Capacity(), 512);
}

TEST(WordBuffer, PastItsFirstStepDoublesSoALongTokenIsCopiedFewTimes) {
  TWordBuffer buffer;
  // The capacity after each growth, and the count that first needs it.
  int32_t grown = 0;
  for (int32_t count = 1; count <= 1 << 20; ++count) {
    const int32_t before = buffer.Capacity();
    buffer.Add(u'a');
    if (buffer.Capacity() == before) continue;
    ++grown;
    // Before the first unit the capacity is 0, and doubling would leave it there, so that growth
    // is checked against the first step of 512.
    EXPECT_EQ(buffer.Capacity(), count == 1 ? 512 : 2 * before) << count;
  }
  // One growth to 512 and eleven doublings: 512 times 2048 is 1,048,576 units.
  EXPECT_EQ(grown, 12) << "512 units up to 1 Mi units";
  EXPECT_EQ(buffer.Count(), 1 << 20);
  EXPECT_EQ(buffer.Data()[(1 << 20) - 1], u'a');
}

TEST(WordBuffer, DeletesFromTheFront) {
  TWordBuffer buffer;
  for (char16_t ch : std::u16string(u"abcde")) buffer.Add(ch);
  buffer.Delete(2);
  EXPECT_EQ(std::u16string(buffer.Data(), buffer.Count()), u"cde");
  // Asks for more units than the three left, which empties the buffer and must not take the count
  // below 0.
  buffer.Delete(10);
  EXPECT_EQ(buffer.Count(), 0);
  buffer.Clear();
  EXPECT_EQ(buffer.Capacity(), 512) << "clearing keeps the memory";
}

}  // namespace
}  // namespace qm
