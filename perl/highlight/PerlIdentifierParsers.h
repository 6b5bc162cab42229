// Perl identifiers: barewords and &-calls in code, the name in a format header, and a sub's name,
// with "::" and "'" package separators.
#pragma once

#include "editor/parse/TokenParser.h"
#include "perl/highlight/PerlEntries.h"

namespace qm {

// An identifier; at a package separator it is claimed and runs over identifier characters.
class TPerlIndication : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t CandidateRun(const char16_t* text, int32_t count) const override;
  void AddRunUnits(TUnitSet& units) const override;
  void CountRun(const char16_t* /*text*/, int32_t count) override { CountChars(count); }

protected:
  // Called with the token's kind when it completes or its claim ends.
  virtual TCheckResult Recognised(int32_t kind);
  virtual bool Starts(char16_t ch) const;
  bool ampersand_ = false;
};

class TPerlIndicationFunc : public TPerlIndication {
public:
  static constexpr int32_t kBareword = 0;
  static constexpr int32_t kAmpersandCall = 1;

  int32_t KindCount() const override { return 2; }
  TCheckResult Check(char16_t ch) override;

protected:
  bool Starts(char16_t ch) const override;
};

// A sub's name, reported to the name event when it is recognised.
class TPerlSubIndication : public TPerlIndication {
public:
  void SetOnName(TPerlNameEvent event) { onName_ = event; }

protected:
  TCheckResult Recognised(int32_t kind) override;

private:
  TPerlNameEvent onName_;
};

}  // namespace qm
