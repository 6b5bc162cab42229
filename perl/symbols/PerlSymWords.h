// The Perl tokens made of one word of a fixed list: block marks, operators, keywords and the
// words of a subroutine prototype.
#pragma once

#include "perl/symbols/WordToken.h"

namespace qm {

// "[ ] { } ( ) ;", each its own kind in that order.
class TPerlSymBlockMark : public TWordToken {
public:
  TPerlSymBlockMark();
  void RegisterWords(TTokenSearcherBuilder& builder) override;
};

// Kinds: 0 operators, 1 "++" and "--", 2 file tests, 3 the one-unit "=".
class TPerlSymOperation : public TWordToken {
public:
  TPerlSymOperation();
  bool ContinueTest(char16_t ch) override;
  int32_t MaxGiveBack() const override { return 1; }
  bool IsWordStart(char16_t ch) override;
  bool IsWordEnd(char16_t ch) override;
  void RegisterWords(TTokenSearcherBuilder& builder) override;
  void FillKinds(std::vector<int32_t>& kindMap) override;
};

// Kinds are TPerlKeywordClass values.
class TPerlSymKeyword : public TWordToken {
public:
  TPerlSymKeyword();
  void Begin() override;
  bool IsWordStart(char16_t ch) override;
  bool IsWordEnd(char16_t ch) override;
  void RegisterWords(TTokenSearcherBuilder& builder) override;
  void FillKinds(std::vector<int32_t>& kindMap) override;

private:
  char16_t before_ = 0;
};

// Prototype words, read only inside the parentheses after a subroutine name.
class TPerlSymSubParam : public TWordToken {
public:
  TPerlSymSubParam();
  bool IsWordStart(char16_t ch) override;
  void RegisterWords(TTokenSearcherBuilder& builder) override;
  void FillKinds(std::vector<int32_t>& kindMap) override;
};

}  // namespace qm
