// Bare words: names, package-qualified names (Foo::Bar, Foo'Bar) and labels (LOOP:).
#pragma once

#include "perl/symbols/BufToken.h"

namespace qm {

class TPerlSymIndication : public TBufToken {
public:
  bool StartTest(char16_t ch) override;
  bool ContinueTest(char16_t ch) override;
  bool EndTest() override;
  // Kinds: 0 a word, 1 a qualified word, 2 a word closed by one ":", 3 the word "_".
  int32_t KindCount() const override { return 4; }
  void Reset() override;

private:
  // True while the word goes on; EndWord sets the kind and answers false.
  bool WordStep(char16_t ch);
  bool EndWord();
  bool IsSeparatingApostrophe(char16_t ch) const;

  // 0 a name part begins, 1 in a name, 2 after one ":", 3 after an apostrophe.
  int32_t wordState_ = 0;
  int32_t packageParts_ = 0;
  bool firstUnit_ = true;
};

}  // namespace qm
