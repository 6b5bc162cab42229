// Perl operators (with the file tests and ++/--) and the block marks [ { ( ] } ) ;.
#pragma once

#include "editor/parse/TokenParser.h"

namespace qm {

// Both parsers judge a token one character at a time: Check counts characters while they can
// extend it and reports Complete at the first that cannot. CheckEnd settles a token still open
// when no character follows.
class TPerlOperation : public TTokenParser {
public:
  static constexpr int32_t kOperator = 0;
  static constexpr int32_t kIncrement = 1;  // ++ or --
  static constexpr int32_t kFileTest = 2;   // -e and the like

  int32_t KindCount() const override { return 3; }
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
  void AddStartBlockers(TUnitSet& previous) const override { previous.Add(u'\\'); }

private:
  TCheckResult Recognised();

  char16_t first_ = 0;
  // Zero until a second character is taken; for x= it holds the = until IsEnd has let it through.
  char16_t second_ = 0;
};

class TPerlBlockMark : public TTokenParser {
public:
  // One kind per mark, by its place in the list, so a closing bracket is its opening one plus 3.
  int32_t KindCount() const override { return 7; }
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override;
};

}  // namespace qm
