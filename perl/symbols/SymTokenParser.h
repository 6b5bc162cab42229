// The streaming framework of the code explorer's tokenizer: per-state tables of competing
// recognisers, each offered the text one UTF-16 unit at a time; the first that accepts a unit owns
// the text until it ends, may give units back to be scanned again, and moves the parser to its
// next state.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "perl/symbols/SymToken.h"
#include "platform/rtl/Method.h"

namespace qm {

class TSymTokenParser {
public:
  using TTokenFoundEvent = TMethod<void(int32_t start, int32_t length, int32_t id)>;

  virtual ~TSymTokenParser();
  // Deleted so that the tokens, which point back at their parser, are never shared.
  TSymTokenParser(const TSymTokenParser&) = delete;
  TSymTokenParser& operator=(const TSymTokenParser&) = delete;

  // Feeds count units; pieces may be of any size, the parser carries its state between calls.
  void Parse(const char16_t* text, int32_t count);
  // Starts a new text in state 0 at offset 0, dropping whatever the last text left.
  virtual void Reset();
  // Ends the text: reports a token in progress, or the first token of the table that is
  // complete at the end of the text.
  virtual void Finish();

  int32_t Offset() const { return offset_; }
  int32_t State() const { return state_; }
  int32_t StateCount() const { return static_cast<int32_t>(states_.size()); }
  TToken* Active() const { return active_; }
  char16_t PrevUnit() const { return prevUnit_; }
  int32_t TokenCount() const { return static_cast<int32_t>(tokens_.size()); }
  TToken* Token(int32_t index) const { return tokens_.at(index).get(); }
  const std::vector<TToken*>& StateTable(int32_t state) const { return states_.at(state); }

  // Set by TToken::GiveBack while the active token ends.
  void SetGiveBackCount(int32_t count) { giveBackCount_ = count; }

  TTokenFoundEvent OnTokenFound;

protected:
  TSymTokenParser();

  // Builds the tables through CreateTokens. Subclasses call it at the end of their constructor,
  // since a virtual call from this class's constructor would not reach them. Raises when the
  // tables break the framework's rules (a state without tokens, a transition to nowhere).
  void Construct();

  virtual void StateChanged(int32_t oldState, int32_t newState);
  virtual void CreateTokens() = 0;
  virtual void TokenFound(int32_t start, int32_t length, int32_t id);

  // Only inside CreateTokens: appends the token to the table of state; the first registration
  // hands it to the parser. Outside CreateTokens they do nothing and return null.
  TToken* AddToken(int32_t state, std::unique_ptr<TToken> token);
  TToken* AddToken(int32_t state, TToken* registered);
  // For the token registered last: ending as kind while in state moves the parser to nextState.
  void AddTransition(int32_t state, int32_t nextState, int32_t kind);

private:
  void FeedUnit(char16_t ch);
  bool StartSearch(char16_t ch);
  // True when the active token ended before ch.
  bool ContinueStep(char16_t ch);
  void Record(char16_t unit);
  void Refeed(int32_t count);
  void DropUnit();

  std::vector<std::unique_ptr<TToken>> tokens_;
  std::vector<std::vector<TToken*>> states_;
  const std::vector<TToken*>* table_ = nullptr;
  int32_t state_ = 0;
  int32_t offset_ = 0;
  TToken* active_ = nullptr;
  char16_t prevUnit_ = 0;
  char16_t prevUnit2_ = 0;
  int32_t lastEndLength_ = 0;

  // Give-back store: the last units of a token that may give units back.
  std::vector<char16_t> ring_;
  int32_t ringSize_ = 1;
  int32_t ringPos_ = 0;
  int32_t giveBackCount_ = 0;
  bool recording_ = false;

  // Only while CreateTokens runs.
  bool building_ = false;
  std::vector<std::unique_ptr<TToken>> buildTokens_;
  std::vector<std::vector<TToken*>> buildStates_;
  TToken* lastToken_ = nullptr;
};

}  // namespace qm
