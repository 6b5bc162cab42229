// The symbol tokenizer framework on small token classes of the test's own.
#include "perl/symbols/SymTokenParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perl/symbols/WordToken.h"
#include "platform/rtl/Exception.h"

namespace qm {
namespace {

bool IsLetter(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// A run of letters, begun and accepted at its first letter. With a give-back it returns its last
// giveBack units when it is longer than that, as kind 1.
class LetterRun : public TToken {
public:
  // The counter belongs to the caller and must outlive the token, since the destructor writes to
  // it.
  explicit LetterRun(int32_t giveBack = 0, int* destroyed = nullptr) : giveBack_(giveBack), destroyed_(destroyed) {}
  ~LetterRun() override {
    if (destroyed_) ++*destroyed_;
  }
  bool StartTest(char16_t ch) override {
    if (!IsLetter(ch)) return false;
    Begin();
    return true;
  }
  // Called for the units after the start; true ends the run without counting the unit offered.
  // With a give-back of 2, abcd has length 4, keeps ab as kind 1 and returns cd, while ab is not
  // longer than 2 and stays whole as kind 0.
  bool ContinueTest(char16_t ch) override {
    if (IsLetter(ch)) return false;
    if (giveBack_ > 0 && Length > giveBack_) {
      GiveBack(giveBack_);
      SetKind(1);
    }
    return true;
  }
  // Must cover the amount that ContinueTest passes to GiveBack; here the two are the same field.
  int32_t MaxGiveBack() const override { return giveBack_; }
  // Two IDs are set aside for each letter token, even for one without a give-back, which only uses
  // kind 0. This is why the digits start at ID 2.
  int32_t KindCount() const override { return 2; }

private:
  int32_t giveBack_;
  int* destroyed_;
};

// A run of digits, begun at its first digit and accepted at the second unit, so that it can end
// where it was accepted; complete at the end of the text.
class DigitRun : public TToken {
public:
  // The first digit begins the run but returns false, so the token is not accepted yet; the next
  // unit, whatever it is, finds Open set and accepts it.
  bool StartTest(char16_t ch) override {
    if (Open) return true;
    if (IsDigit(ch)) Begin();
    return false;
  }
  bool ContinueTest(char16_t ch) override { return !IsDigit(ch); }
  // Covers a single digit at the end of the text, which has begun the run but had no second unit
  // to accept it.
  bool EndTest() override { return Length > 0; }
};

// "<...>": reported at the end of the text even when unclosed, since Finish does not ask it.
class Angle : public TToken {
public:
  bool StartTest(char16_t ch) override {
    if (ch != u'<') return false;
    Begin();
    // The same object serves every "<...>" of a text, so the mark left by the one before has to be
    // cleared.
    closed_ = false;
    return true;
  }
  // The ">" itself returns false and is counted; the unit after it ends the token. "<a>" therefore
  // has length 3.
  bool ContinueTest(char16_t ch) override {
    if (closed_) return true;
    closed_ = ch == u'>' && Length > 0;
    return false;
  }

private:
  bool closed_ = false;
};

// Breaks the framework's rule: accepted with nothing counted and ending at once, in its own state.
class EmptyForEver : public TToken {
public:
  bool StartTest(char16_t ch) override {
    if (ch != u'!') return false;
    Begin();
    return true;
  }
};

struct Found {
  int32_t start, length, id;
  friend bool operator==(const Found&, const Found&) = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
  return out << "{" << found.start << "," << found.length << ",id " << found.id << "}";
}

// Letters in state 0 give back 2 units and move to state 1, where letters are a token of their
// own; digits belong to both states; "<...>" to state 0.
class ToyParser : public TSymTokenParser {
public:
  explicit ToyParser(int* destroyed = nullptr) : destroyed_(destroyed) {
    // Construct leads to the virtual CreateTokens, so it has to be called here: during the base
    // constructor the override would not be reached. The members already have their initial
    // values, so CreateTokens can set digits.
    Construct();
    OnTokenFound = TTokenFoundEvent::Of<&ToyParser::Record>(this);
    Reset();
  }
  std::vector<Found> found;
  std::vector<std::pair<int32_t, int32_t>> stateChanges;
  TToken* digits = nullptr;
  TToken* lateRegistration = nullptr;

  // Clears found but not stateChanges, which goes on growing over several runs of one parser.
  std::vector<Found> Run(std::u16string_view text, bool byUnit = false) {
    found.clear();
    Reset();
    if (byUnit)
      for (char16_t ch : text) Parse(&ch, 1);
    else
      Parse(text.data(), static_cast<int32_t>(text.size()));
    Finish();
    return found;
  }
  TToken* RegisterLate() { return AddToken(0, std::make_unique<DigitRun>()); }

protected:
  void CreateTokens() override {
    AddToken(0, std::make_unique<LetterRun>(2, destroyed_));
    // Belongs to the letter token added just above: when it ends with kind 1, that is after a
    // give-back, state 0 gives way to state 1. The transition below leads back to state 0 on kind
    // 0.
    AddTransition(0, 1, 1);
    digits = AddToken(0, std::make_unique<DigitRun>());
    AddToken(0, std::make_unique<Angle>());
    AddToken(1, std::make_unique<LetterRun>(0, destroyed_));
    AddTransition(1, 0, 0);
    // Passes the plain pointer, so state 1 gets the same object with the same ID base, and the
    // token count stays at 4.
    AddToken(1, digits);
  }
  void StateChanged(int32_t oldState, int32_t newState) override { stateChanges.emplace_back(oldState, newState); }

private:
  void Record(int32_t start, int32_t length, int32_t id) { found.push_back(Found{start, length, id}); }
  int* destroyed_;
};

// Token IDs: letters 0-1, digits 2, angle 3, state-1 letters 4-5.
constexpr int32_t kLetters = 0, kLettersGivenBack = 1, kDigits = 2, kAngle = 3, kLetters1 = 4;

// Each base is the one before plus that token's number of kinds: letters take 0 and 1, digits 2,
// the angle 3, and the letters of state 1 start at 4.
TEST(SymTokenParser, GivesIdBasesInOrderOfFirstRegistration) {
  ToyParser parser;
  ASSERT_EQ(parser.TokenCount(), 4);
  EXPECT_EQ(parser.StateCount(), 2);
  EXPECT_EQ(parser.Token(0)->IDBase, 0);
  EXPECT_EQ(parser.Token(1)->IDBase, 2);
  EXPECT_EQ(parser.Token(2)->IDBase, 3);
  EXPECT_EQ(parser.Token(3)->IDBase, 4);
  EXPECT_EQ(parser.StateTable(1)[1], parser.digits) << "one object stands in both tables";
}

TEST(SymTokenParser, FreesATokenOfTwoStatesOnce) {
  int destroyed = 0;
  { ToyParser parser(&destroyed); }
  EXPECT_EQ(destroyed, 2) << "the two letter tokens";
}

TEST(SymTokenParser, AUnitThatNoTokenTakesAdvancesTheOffsetOnly) {
  ToyParser parser;
  EXPECT_EQ(parser.Run(u"  12 "), (std::vector<Found>{{2, 2, kDigits}}));
  EXPECT_EQ(parser.Offset(), 5);
}

// The blank ends abcd, which keeps ab; cd is then read in state 1 as a token at offset 2. Its end
// leads back to state 0, where the digits at 5 are read.
TEST(SymTokenParser, GivenBackUnitsAreReadAgainInTheStateTheTokenChose) {
  ToyParser parser;
  EXPECT_EQ(parser.Run(u"abcd 12"), (std::vector<Found>{{0, 2, kLettersGivenBack}, {2, 2, kLetters1}, {5, 2, kDigits}}));
  EXPECT_EQ(parser.stateChanges, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 0}}));
  EXPECT_EQ(parser.Offset(), 7) << "the given-back units count once";
}

TEST(SymTokenParser, AShortTokenGivesNothingBack) {
  ToyParser parser;
  EXPECT_EQ(parser.Run(u"ab "), (std::vector<Found>{{0, 2, kLetters}}));
}

// Fed by units, each piece is gone once Parse returns, so the ef that abcdef gives back must come
// from what the parser has kept.
TEST(SymTokenParser, PiecesOfAnySizeGiveTheSameTokens) {
  const std::u16string text = u"abcdef 12 <x y> gh 7";
  ToyParser whole, byUnit;
  EXPECT_EQ(byUnit.Run(text, true), whole.Run(text));
}

TEST(SymTokenParser, FinishReportsAnActiveTokenWithoutAskingIt) {
  ToyParser parser;
  EXPECT_EQ(parser.Run(u"12 <abc"), (std::vector<Found>{{0, 2, kDigits}, {3, 4, kAngle}}));
}

TEST(SymTokenParser, FinishAsksTheTableForATokenCompleteAtTheEnd) {
  ToyParser parser;
  EXPECT_EQ(parser.Run(u"<a> 5"), (std::vector<Found>{{0, 3, kAngle}, {4, 1, kDigits}}));
}

TEST(SymTokenParser, ResetDropsAnUnfinishedToken) {
  ToyParser parser;
  parser.Parse(u"<open", 5);
  parser.found.clear();
  parser.Reset();
  EXPECT_EQ(parser.Active(), nullptr);
  // The 9 is expected at offset 0, so Reset must also start the count of units again, not only
  // drop the open token.
  parser.Parse(u"9 ", 2);
  parser.Finish();
  EXPECT_EQ(parser.found, (std::vector<Found>{{0, 1, kDigits}}));
}

TEST(SymTokenParser, RegistersTokensOnlyWhileBuildingItsTables) {
  ToyParser parser;
  EXPECT_EQ(parser.RegisterLate(), nullptr);
  EXPECT_EQ(parser.TokenCount(), 4);
}

class GappedParser : public TSymTokenParser {
public:
  GappedParser() { Construct(); }

protected:
  // States 0 and 1 are left without tokens below state 2, and the constructor has to throw.
  void CreateTokens() override { AddToken(2, std::make_unique<DigitRun>()); }
};

class NowhereParser : public TSymTokenParser {
public:
  NowhereParser() { Construct(); }

protected:
  void CreateTokens() override {
    AddToken(0, std::make_unique<DigitRun>());
    // The target state 5 has no table, as only state 0 is given a token.
    AddTransition(0, 5, 0);
  }
};

TEST(SymTokenParser, RefusesTablesThatBreakItsRules) {
  EXPECT_THROW(GappedParser{}, Exception);
  EXPECT_THROW(NowhereParser{}, Exception);
}

class LoopingParser : public TSymTokenParser {
public:
  LoopingParser() {
    Construct();
    OnTokenFound = TTokenFoundEvent::Of<&LoopingParser::Record>(this);
    Reset();
  }
  int reported = 0;

protected:
  void CreateTokens() override {
    AddToken(0, std::make_unique<EmptyForEver>());
    AddToken(0, std::make_unique<DigitRun>());
  }

private:
  void Record(int32_t, int32_t, int32_t) { ++reported; }
};

// The token for "!" ends with nothing counted, in its own state, so the same unit would be offered
// to it for ever. The test comes to an end only if the parser moves past that unit; offset 4 shows
// that it is counted once, and the bound on the reports leaves their exact number open.
TEST(SymTokenParser, AUnitOfferedAgainWithoutProgressIsLeftToNoToken) {
  LoopingParser parser;
  parser.Parse(u"1!2 ", 4);
  parser.Finish();
  EXPECT_EQ(parser.Offset(), 4);
  EXPECT_LE(parser.reported, 4);
}

}  // namespace
}  // namespace qm
