/*
 * Drives competing recognisers over text fed one unit at a time. Construct builds and checks the
 * state tables, and Reset selects state 0, without which fed units only move the offset. For each
 * unit, FeedUnit searches the current table when no token is active, then lets the active token
 * take the unit or end before it. An ending token is reported, may change the state, and may have
 * its last units fed again before the current unit is offered anew.
 */
#include "perl/symbols/SymTokenParser.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/Exception.h"

namespace qm {

namespace {

// At one unit a token with a length ends, then at most a few empty tokens that change the state.
// More rounds than this, or an empty token ending twice at one place, can only be a loop.
constexpr int32_t kMaxRoundsPerUnit = 16;

bool StartProbe(TToken& token, char16_t ch) {
  token.BeforeStartTest(ch);
  bool started = token.StartTest(ch);
  token.AfterStartTest(ch, started);
  return started;
}

bool ContinueProbe(TToken& token, char16_t ch) {
  token.BeforeContinueTest(ch);
  bool ends = token.ContinueTest(ch);
  token.AfterContinueTest(ch, ends);
  return ends;
}

bool EndProbe(TToken& token) {
  token.BeforeEndTest();
  bool ends = token.EndTest();
  token.AfterEndTest(ends);
  return ends;
}

}  // namespace

TSymTokenParser::TSymTokenParser() = default;

TSymTokenParser::~TSymTokenParser() {
  states_.clear();
  tokens_.clear();
}

void TSymTokenParser::Construct() {
  building_ = true;
  buildTokens_.clear();
  buildStates_.clear();
  lastToken_ = nullptr;
  try {
    CreateTokens();
  } catch (...) {
    building_ = false;
    buildStates_.clear();
    buildTokens_.clear();
    throw;
  }
  building_ = false;

  const auto stateCount = static_cast<int32_t>(buildStates_.size());
  // Registering in states 0 and 2 alone leaves a gap at 1, which is caught here. The checks work
  // on the build lists, so the live tables change only after all of them have passed.
  for (int32_t state = 0; state < stateCount; ++state)
    if (buildStates_[state].empty())
      throw Exception::Fmt("Symbol tokenizer: state %d has no token.", state);
  int32_t greatestGiveBack = 0;
  for (const auto& token : buildTokens_) {
    token->FreezeTransitions(stateCount);
    for (int32_t state = 0; state < stateCount; ++state)
      for (int32_t kind = 0; kind < token->KindCount(); ++kind) {
        const int32_t next = token->NextState(state, kind);
        if (next >= stateCount) throw Exception::Fmt("Symbol tokenizer: a transition leads to state %d, which has no token.", next);
      }
    greatestGiveBack = std::max(greatestGiveBack, token->MaxGiveBack());
  }

  states_ = std::move(buildStates_);
  tokens_ = std::move(buildTokens_);
  buildStates_.clear();
  buildTokens_.clear();
  lastToken_ = nullptr;

  // Each token owns a run of ids, one per kind: kind counts 1, 3 and 2 give bases 0, 1 and 4, so
  // id 2 is kind 1 of the second token.
  int32_t idBase = 0;
  for (const auto& token : tokens_) {
    token->IDBase = idBase;
    idBase += token->KindCount();
  }
  // One more than the largest give-back, because Refeed also needs the unit before the first one
  // returned.
  ringSize_ = greatestGiveBack + 1;
}

TToken* TSymTokenParser::AddToken(int32_t state, std::unique_ptr<TToken> token) {
  if (!building_ || !token || state < 0) return nullptr;
  TToken* registered = token.get();
  registered->Parser = this;
  buildTokens_.push_back(std::move(token));
  return AddToken(state, registered);
}

TToken* TSymTokenParser::AddToken(int32_t state, TToken* registered) {
  if (!building_ || !registered || registered->Parser != this || state < 0) return nullptr;
  if (static_cast<int32_t>(buildStates_.size()) <= state) buildStates_.resize(state + 1);
  buildStates_[state].push_back(registered);
  lastToken_ = registered;
  return registered;
}

void TSymTokenParser::AddTransition(int32_t state, int32_t nextState, int32_t kind) {
  if (!building_ || !lastToken_ || state < 0 || nextState < 0) return;
  lastToken_->AddTransition(state, nextState, kind);
}

void TSymTokenParser::StateChanged(int32_t, int32_t) {}

void TSymTokenParser::TokenFound(int32_t start, int32_t length, int32_t id) {
  if (OnTokenFound) OnTokenFound(start, length, id);
}

void TSymTokenParser::Parse(const char16_t* text, int32_t count) {
  if (!text) return;
  for (int32_t i = 0; i < count; ++i) FeedUnit(text[i]);
}

void TSymTokenParser::FeedUnit(char16_t ch) {
  if (table_) {
    struct Place {
      int32_t offset, state;
    };
    Place emptyEnds[kMaxRoundsPerUnit];
    int32_t emptyEndCount = 0;
    for (int32_t round = 0;; ++round) {
      if (!active_ && !StartSearch(ch)) break;
      if (!ContinueStep(ch)) break;
      // The token ended before ch, which is offered again unless that cannot get anywhere.
      bool loops = round + 1 >= kMaxRoundsPerUnit;
      // The state is compared too, since empty tokens may end at one offset in several states in
      // turn. The round limit keeps the entries at 15 or fewer, inside the array.
      if (!loops && lastEndLength_ <= 0) {
        for (int32_t i = 0; i < emptyEndCount; ++i)
          if (emptyEnds[i].offset == offset_ && emptyEnds[i].state == state_) loops = true;
        emptyEnds[emptyEndCount++] = Place{offset_, state_};
      }
      if (loops) {
        DropUnit();
        break;
      }
    }
  }
  // These move only once the unit is settled, so the probes above see the unit before ch in
  // PrevChar and the offset of ch itself.
  prevUnit2_ = prevUnit_;
  prevUnit_ = ch;
  ++offset_;
}

bool TSymTokenParser::StartSearch(char16_t ch) {
  for (TToken* token : *table_) {
    active_ = token;
    if (StartProbe(*token, ch)) {
      giveBackCount_ = 0;  // a give-back asked for during a start test is dropped
      recording_ = token->MaxGiveBack() > 0;
      if (recording_) {
        if (ring_.empty()) {
          ring_.assign(ringSize_, u'\0');
          ringPos_ = 0;
        }
        // Earlier units go in first, so that a give-back soon after the start still finds what it
        // returns and the unit before that.
        Record(prevUnit2_);
        Record(prevUnit_);
      }
      return true;
    }
    // A token can open in its start test and be accepted some units later. One that begins at
    // offset 5 and is accepted at 7 has Length 2 by then, and ContinueStep counts the unit at 7.
    if (token->Open) token->Length += 1;
  }
  active_ = nullptr;
  return false;
}

bool TSymTokenParser::ContinueStep(char16_t ch) {
  TToken* token = active_;
  if (!ContinueProbe(*token, ch)) {
    token->Length += 1;
    if (recording_) Record(ch);
    return false;
  }

  // A give-back can only return units that the token counted and the ring still holds.
  const int32_t giveBack =
      std::clamp(giveBackCount_, 0, std::min({token->MaxGiveBack(), token->Length, ringSize_ - 1}));
  giveBackCount_ = 0;
  // With Start 10, offset 15 and two units given back, the token is reported with length 3 and the
  // offset stands at 13; Refeed brings it back to 15.
  offset_ -= giveBack;
  lastEndLength_ = offset_ - token->Start;
  TokenFound(token->Start, offset_ - token->Start, token->IDBase + token->Kind);
  for (const auto& follower : token->Followers) follower->TokenEnded(token);

  const int32_t next = token->NextState(state_, token->Kind);
  if (next >= 0) {
    const int32_t old = state_;
    state_ = next;
    table_ = &states_[next];
    if (next != old) StateChanged(old, next);
  }
  // Only the table now current is reset. Tokens found only in the state just left keep what they
  // hold until a token's end leads back there or the whole parser is reset.
  for (TToken* member : *table_) member->Reset();
  active_ = nullptr;
  if (recording_ && giveBack > 0) Refeed(giveBack);
  return true;
}

void TSymTokenParser::Record(char16_t unit) {
  if (ring_.empty()) return;
  if (ringPos_ >= ringSize_) ringPos_ = 0;
  ring_[ringPos_++] = unit;
}

void TSymTokenParser::Refeed(int32_t count) {
  // Detached, so that a recording token that starts during the re-feed gets a ring of its own.
  std::vector<char16_t> ring = std::move(ring_);
  ring_.clear();
  const int32_t size = ringSize_;
  const int32_t pos = ringPos_;
  if (static_cast<int32_t>(ring.size()) != size || count >= size) return;

  // With size 4, position 1 and count 2, the units returned lie at 3 and 0 and the one before them
  // at 2, so they are fed in two pieces.
  prevUnit_ = ring[(pos - count - 1 + 2 * size) % size];
  const int32_t from = (pos - count + size) % size;
  const int32_t firstPiece = std::min(count, size - from);
  Parse(ring.data() + from, firstPiece);
  Parse(ring.data(), count - firstPiece);

  if (ring_.empty()) {
    ring_ = std::move(ring);
    ringPos_ = pos;
  }
}

void TSymTokenParser::DropUnit() {
  active_ = nullptr;
  for (TToken* member : *table_) member->Reset();
}

// A token in progress is reported without its end test; otherwise the tokens are asked in table
// order. No state change or reset follows, so Reset must come before another text.
void TSymTokenParser::Finish() {
  if (!table_) return;
  if (active_) {
    TokenFound(active_->Start, offset_ - active_->Start, active_->IDBase + active_->Kind);
  } else {
    for (TToken* token : *table_) {
      active_ = token;
      if (EndProbe(*token)) {
        TokenFound(token->Start, offset_ - token->Start, token->IDBase + token->Kind);
        break;
      }
    }
  }
  active_ = nullptr;
}

void TSymTokenParser::Reset() {
  if (states_.empty()) return;
  table_ = &states_[0];
  state_ = 0;
  // Every token, not only those of state 0: the body tokens of other states keep what they
  // read (pending end words, the body line) and must not carry it into the next text.
  for (const auto& token : tokens_) token->Reset();
  prevUnit_ = 0;
  prevUnit2_ = 0;
  offset_ = 0;
  active_ = nullptr;
  giveBackCount_ = 0;
  recording_ = false;
  lastEndLength_ = 0;
}

}  // namespace qm
