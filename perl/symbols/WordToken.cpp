/*
 * Matches a fixed word list one unit at a time through a searcher built from the registered words.
 * StartTest feeds the searcher until a unit cannot extend the run, then accepts the word or stops;
 * EndTest accepts a run still open if it is a whole word. Both turn the word index into a kind
 * through KindMap, which BuildSearcher must refill whenever the words change.
 */
#include "perl/symbols/WordToken.h"

#include <algorithm>

namespace qm {

// A subclass's overrides are out of reach during base construction, so this builds from an empty
// list.
TWordToken::TWordToken() { TWordToken::BuildSearcher(); }

TWordToken::~TWordToken() = default;

bool TWordToken::StartTest(char16_t ch) {
  if (Length == 0) {
    if (IsWordStart(ch)) {
      searcher_->Reset();
      if (searcher_->Step(ch)) Begin();
    }
    return false;
  }
  if (IsWordChar(ch) && searcher_->Step(ch)) return false;
  if (searcher_->WordLength() > 0 && IsWordEnd(ch)) {
    SetKind(KindMap[searcher_->WordIndex()]);
    return true;
  }
  // A run that stops inside a longer word matches nothing, and ch starts no new word here.
  Stop();
  return false;
}

bool TWordToken::EndTest() {
  if (Length > 0 && searcher_->WordLength() > 0) {
    SetKind(KindMap[searcher_->WordIndex()]);
    return true;
  }
  return false;
}

const char16_t* TWordToken::GetText() const { return searcher_->Matched(); }
int32_t TWordToken::GetTextLength() const { return searcher_->MatchLength(); }

void TWordToken::BuildSearcher() {
  searcher_.reset();
  {
    TTokenSearcherBuilder builder;
    RegisterWords(builder);
    searcher_ = builder.Build();
  }
  KindMap.assign(searcher_->WordCount(), 0);
  if (!KindMap.empty()) FillKinds(KindMap);
  int32_t greatest = 0;
  for (int32_t kind : KindMap) greatest = std::max(greatest, kind);
  // Kinds 0, 2, 2 give a count of 3; an empty list gives 1.
  kindCount_ = greatest + 1;
}

bool TWordToken::IsWordStart(char16_t) { return true; }
bool TWordToken::IsWordEnd(char16_t) { return true; }
bool TWordToken::IsWordChar(char16_t) { return true; }
void TWordToken::RegisterWords(TTokenSearcherBuilder&) {}

void TWordToken::FillKinds(std::vector<int32_t>& kindMap) {
  for (size_t i = 0; i < kindMap.size(); ++i) kindMap[i] = static_cast<int32_t>(i);
}

}  // namespace qm
