// Perl comments: "#" to the line end, and POD blocks from a "=word" line through the "=cut" line.
#pragma once

#include "editor/parse/TokenParser.h"

namespace qm {

class TPerlCommentA : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'#'); }
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t TakeRun(const char16_t* text, int32_t count) override;
};

class TPerlCommentB : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'='); }
  void AddStartBlockers(TUnitSet& previous) const override;
  int32_t TakeRun(const char16_t* text, int32_t count) override;

private:
  int cutMatched_ = 0;  // characters of "=cut" matched at a line start
};

}  // namespace qm
