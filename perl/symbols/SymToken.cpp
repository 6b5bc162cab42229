/*
 * Gives the recogniser base its neutral behaviour, in which a token never starts and, once active,
 * ends before the next unit, and keeps the state changes that a token's end causes. Rows are
 * gathered per state while the parser registers its tokens, then packed into one array that
 * NextState reads during parsing.
 */
#include "perl/symbols/SymToken.h"

#include "perl/symbols/SymTokenParser.h"

namespace qm {

TToken::TToken() = default;
TToken::~TToken() = default;

void TToken::AfterStartTest(char16_t, bool&) {}
void TToken::AfterContinueTest(char16_t, bool&) {}
void TToken::AfterEndTest(bool&) {}

void TToken::GiveBack(int32_t count) {
  if (Parser) Parser->SetGiveBackCount(count);
}

void TToken::BeforeStartTest(char16_t&) {}
void TToken::BeforeContinueTest(char16_t&) {}
void TToken::BeforeEndTest() {}
bool TToken::StartTest(char16_t) { return false; }
void TToken::ReleaseBuffers() {}
bool TToken::ContinueTest(char16_t) { return true; }
bool TToken::EndTest() { return false; }
int32_t TToken::MaxGiveBack() const { return 0; }
int32_t TToken::KindCount() const { return 1; }
const char16_t* TToken::GetText() const { return nullptr; }
int32_t TToken::GetTextLength() const { return 0; }
void TToken::TokenEnded(TToken*) {}

// The start advances as the length shrinks, so the end stays put: Start 10 and Length 5 become 12
// and 3 after Skip(2).
void TToken::Skip(int32_t count) {
  Start += count;
  Length -= count;
}

void TToken::Reset() {
  Stop();
  Kind = 0;
}

void TToken::Stop() {
  Open = false;
  Length = 0;
}

void TToken::Begin() {
  Open = true;
  // The parser advances its offset only after a unit is settled, so this is the place of the unit
  // now being offered.
  Start = Parser ? Parser->Offset() : 0;
  Length = 0;
}

void TToken::SetKind(int32_t kind) { Kind = kind; }

char16_t TToken::PrevChar() const { return Parser ? Parser->PrevUnit() : u'\0'; }

int32_t TToken::NextState(int32_t state, int32_t kind) const {
  if (state < 0 || state >= static_cast<int32_t>(rowStart_.size())) return -1;
  const int32_t row = rowStart_[state];
  if (row < 0 || kind < 0 || kind >= KindCount()) return -1;
  return rows_[row + kind];
}

void TToken::AddTransition(int32_t state, int32_t nextState, int32_t kind) {
  if (static_cast<int32_t>(buildingRows_.size()) <= state) buildingRows_.resize(state + 1);
  std::vector<int32_t>& row = buildingRows_[state];
  // A new row sends every kind back to the state itself.
  if (row.empty()) row.assign(KindCount(), state);
  if (kind >= 0 && kind < static_cast<int32_t>(row.size())) row[kind] = nextState;
}

// Packs the rows by state: with four states, two kinds and rows for states 0 and 3, rowStart_
// becomes 0, -1, -1, 2. Until then NextState answers -1.
void TToken::FreezeTransitions(int32_t stateCount) {
  rowStart_.assign(stateCount, -1);
  rows_.clear();
  for (int32_t state = 0; state < static_cast<int32_t>(buildingRows_.size()) && state < stateCount; ++state) {
    if (buildingRows_[state].empty()) continue;
    rowStart_[state] = static_cast<int32_t>(rows_.size());
    rows_.insert(rows_.end(), buildingRows_[state].begin(), buildingRows_[state].end());
  }
  buildingRows_.clear();
  buildingRows_.shrink_to_fit();
}

}  // namespace qm
