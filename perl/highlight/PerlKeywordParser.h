// Whole words looked up in a word searcher: the Perl built-in functions and reserved words, whose
// keyword group becomes the token's kind.
#pragma once

#include <vector>

#include "editor/parse/TokenParser.h"
#include "perl/highlight/TokenSearcher.h"

namespace qm {

// A word not glued to what stands before it, complete when the searcher knows it.
class TPerlKeyword : public TTokenParser {
public:
  // The searcher must outlive the parser.
  explicit TPerlKeyword(const TTokenSearcher& searcher);
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t CandidateRun(const char16_t* text, int32_t count) const override;
  void AddRunUnits(TUnitSet& units) const override;
  void CountRun(const char16_t* text, int32_t count) override;

private:
  TCheckResult LookUp();

  const TTokenSearcher& searcher_;
  // The candidate's Length() units, in a buffer as long as the searcher's longest word: filled
  // in place, without a call to grow a string at every unit.
  std::vector<char16_t> word_;
};

class TPerlKeywords : public TPerlKeyword {
public:
  TPerlKeywords();
  int32_t KindCount() const override;
};

}  // namespace qm
