// Perl sub declarations: the word sub, the BEGIN/END/INIT/CHECK blocks, a prototype, and the
// empty token that ends a sub header before its block or semicolon.
#pragma once

#include <string>

#include "editor/parse/TokenParser.h"
#include "perl/highlight/PerlEntries.h"

namespace qm {

class TPerlSub : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u's'); }
  void AddStartBlockers(TUnitSet& previous) const override;
};

// BEGIN, END, INIT and CHECK, reported as sub names.
class TPerlEscapeSub : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t CandidateRun(const char16_t* text, int32_t count) const override;
  void AddRunUnits(TUnitSet& units) const override;
  void CountRun(const char16_t* text, int32_t count) override;
  void SetOnName(TPerlNameEvent event) { onName_ = event; }

private:
  static constexpr int32_t kLongest = 5;  // BEGIN, CHECK

  TCheckResult LookUp();

  std::u16string word_;
  TPerlNameEvent onName_;
};

class TPerlSubParam : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'('); }

private:
  bool closed_ = false;
};

class TPerlSubEnd : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override;
};

}  // namespace qm
