// Perl patterns: m//, a match delimited by / or ?, s/// and y///, and tr///, each with its
// trailing modifiers.
#pragma once

#include "editor/parse/TokenParser.h"
#include "perl/highlight/DelimitedBody.h"

namespace qm {

class TPerlMatch : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'm'); }
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t TakeRun(const char16_t* text, int32_t count) override;
  bool SaveClaim(TClaimState& state) const override;
  void RestoreClaim(const TClaimState& state) override;

protected:
  // The delimiter is the character that claims the token.
  TCheckResult OpenAt(char16_t ch);

private:
  enum class TPhase { Delimiter, Body, Modifiers };
  TPhase phase_ = TPhase::Delimiter;
  TDelimitedBody body_;
};

// A match written with / or ? alone, which only a term position tells from division.
class TPerlEscapeMatch : public TPerlMatch {
public:
  TCheckResult Check(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override;
};

class TPerlSwap : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override;
  // Trans starts after the same units.
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t TakeRun(const char16_t* text, int32_t count) override;
  bool SaveClaim(TClaimState& state) const override;
  void RestoreClaim(const TClaimState& state) override;

protected:
  TCheckResult OpenAt(char16_t ch);

private:
  enum class TPhase { Delimiter, First, Between, Second, Modifiers };
  TPhase phase_ = TPhase::Delimiter;
  TDelimitedBody first_;
  TDelimitedBody second_;
};

class TPerlTrans : public TPerlSwap {
public:
  TCheckResult Check(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u't'); }
};

}  // namespace qm
