// Perl variables: sigils ($ @ % * and the reference \) with a name, and the special variables
// ($_, $0, $^W, $", $$ and the other punctuation variables).
#pragma once

#include "editor/parse/TokenParser.h"

namespace qm {

class TPerlVariable : public TTokenParser {
public:
  static constexpr int32_t kVariable = 0;
  static constexpr int32_t kSpecial = 1;

  int32_t KindCount() const override { return 2; }
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override { previous.Add(u'*'); }
  int32_t CandidateRun(const char16_t* text, int32_t count) const override;
  void AddRunUnits(TUnitSet& units) const override;
  void CountRun(const char16_t* /*text*/, int32_t count) override { CountChars(count); }

private:
  enum class TPhase {
    Sigils,      // sigils so far
    Name,        // a name of kind 0
    Digits,      // $0, $12
    Caret,       // $^ and maybe one capital
    OneChar,     // a punctuation variable, complete at the next character
    NameOrSelf,  // $_ @_ $#: a name may follow, else the special variable itself
    // Claimed, so that an operator ending earlier cannot cut the variable short:
    PackageName,  // from a package separator on, over identifier characters
    CaretLetter,  // the capital of $^W
  };

  TCheckResult Start(char16_t ch);
  TCheckResult AfterSigils(char16_t ch);
  TCheckResult Continue(char16_t ch, TPhase phase);
  // The sigils standing alone, when nothing after them continues the variable.
  TCheckResult SigilsAlone(char16_t ch);
  TCheckResult Recognised(int32_t kind);
  TCheckResult Claim(int32_t kind, TPhase phase);

  TPhase phase_ = TPhase::Sigils;
  int sigils_ = 0;
  char16_t last_ = 0;
  char16_t beforeLast_ = 0;
};

}  // namespace qm
