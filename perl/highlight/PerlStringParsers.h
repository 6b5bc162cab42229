// Perl strings: quoted with ', " or `, and the quote-like operators q, qq, qw, qx and qr.
#pragma once

#include "editor/parse/TokenParser.h"
#include "perl/highlight/DelimitedBody.h"

namespace qm {

// Two token parsers for Perl strings that differ in how the end is found. TPerlString remembers
// its opening quote and looks for the same character again, while TPerlStringQuot leaves the
// matching of its delimiters to a TDelimitedBody. Both save their progress as words of a
// TClaimState.
class TPerlString : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t TakeRun(const char16_t* text, int32_t count) override;
  bool SaveClaim(TClaimState& state) const override;
  void RestoreClaim(const TClaimState& state) override;

private:
  char16_t quote_ = 0;
  bool escaped_ = false;
  bool closed_ = false;
};

class TPerlStringQuot : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'q'); }
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t TakeRun(const char16_t* text, int32_t count) override;
  bool SaveClaim(TClaimState& state) const override;
  void RestoreClaim(const TClaimState& state) override;

private:
  // Steps forward in this order within a token; SaveClaim stores the number, so RestoreClaim
  // depends on the same numbering.
  enum class TPhase { Delimiter, Body, Closed };
  TCheckResult OpenAt(char16_t ch);

  TPhase phase_ = TPhase::Delimiter;
  TDelimitedBody body_;
};

}  // namespace qm
