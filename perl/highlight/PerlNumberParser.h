// Perl numbers: decimal with "_" separators, a fraction and an exponent, and hexadecimal 0x.
#pragma once

#include "editor/parse/TokenParser.h"

namespace qm {

class TPerlNumber : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override;

private:
  enum class TPhase { Integer, Fraction, ExponentStart, ExponentSign, Exponent, HexStart, Hex };
  TPhase phase_ = TPhase::Integer;
  bool zero_ = false;
};

}  // namespace qm
