// Perl built-in functions and reserved words.
#include "perl/highlight/PerlKeywordParser.h"

#include <algorithm>

#include "perl/highlight/PerlChars.h"
#include "perl/highlight/PerlInternalFuncDef.h"

namespace qm {

using namespace perlchars;

// Collects a word in a fixed buffer and completes it as a token only if the searcher knows the
// whole word. Characters arrive singly through Check or in bulk through CandidateRun and then
// CountRun; both routes must keep the first Length() units of the buffer equal to the candidate.
// The word is looked up at the first character that is no word character, or at the end of the
// document.
TPerlKeyword::TPerlKeyword(const TTokenSearcher& searcher)
    : searcher_(searcher), word_(static_cast<size_t>(std::max(searcher.LongestLength(), 1))) {}

TCheckResult TPerlKeyword::Check(char16_t ch) {
  if (Length() == 0) {
    if (IsWordStart(ch) && !IsGlued(PrevChar())) {
      // In bounds even for a searcher without words, as the buffer has at least one element.
      word_[0] = ch;
      CountChar();
    }
    return TCheckResult::None;
  }
  if (!IsWordChar(ch)) return LookUp();
  if (Length() < searcher_.LongestLength()) {
    word_[static_cast<size_t>(Length())] = ch;
    CountChar();
  } else {
    CancelToken();  // longer than any keyword
  }
  return TCheckResult::None;
}

void TPerlKeyword::AddRunUnits(TUnitSet& units) const { units.AddWhere(IsWordChar); }

int32_t TPerlKeyword::CandidateRun(const char16_t* text, int32_t count) const {
  if (Length() == 0) return 0;
  // A word grown past the longest keyword is cancelled, which Check must do.
  const int32_t limit = std::min(count, searcher_.LongestLength() - Length());
  int32_t run = 0;
  while (run < limit && IsWordChar(text[run])) ++run;
  return run;
}

void TPerlKeyword::CountRun(const char16_t* text, int32_t count) {
  // CandidateRun never lets the word grow past the longest keyword.
  std::copy(text, text + count, word_.begin() + Length());
  // Counted after the copy, whose target offset is the length before the run.
  CountChars(count);
}

void TPerlKeyword::AddStartUnits(TUnitSet& units) const { units.AddWhere(IsWordStart); }

void TPerlKeyword::AddStartBlockers(TUnitSet& previous) const { previous.AddWhere(IsGlued); }

TCheckResult TPerlKeyword::CheckEnd() { return Length() > 0 ? LookUp() : TCheckResult::None; }

TCheckResult TPerlKeyword::LookUp() {
  uint32_t group = 0;
  // A value outside the parser's kinds is treated like an unknown word, so SetKind gets only valid
  // kinds.
  if (searcher_.Find(word_.data(), Length(), group) >= 0 && static_cast<int32_t>(group) < KindCount()) {
    SetKind(static_cast<int32_t>(group));
    return TCheckResult::Complete;
  }
  CancelToken();
  return TCheckResult::None;
}

namespace {

// Built on first use and shared by every TPerlKeywords, whose base keeps only a reference to it.
const TTokenSearcher& PerlKeywordSearcher() {
  static const TTokenSearcher searcher = [] {
    TTokenSearcher built;
    BuildPerlKeywordSearcher(built);
    return built;
  }();
  return searcher;
}

}  // namespace

TPerlKeywords::TPerlKeywords() : TPerlKeyword(PerlKeywordSearcher()) {}

int32_t TPerlKeywords::KindCount() const { return kPerlKeywordGroupCount; }

}  // namespace qm
