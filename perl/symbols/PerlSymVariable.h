// Variables: a run of sigils and a name, qualified names ($Foo::bar, $Foo'bar), punctuation
// variables ($_, $!, $^W, $#) and names called with "&".
#pragma once

#include "perl/symbols/BufToken.h"

namespace qm {

class TPerlSymVariable : public TBufToken {
public:
  bool StartTest(char16_t ch) override;
  bool ContinueTest(char16_t ch) override;
  // Kinds: 0 variable, 1 punctuation variable, 2 a name called with "&".
  int32_t KindCount() const override { return 3; }
  void Reset() override;
  void Begin() override;

private:
  // True while the variable goes on.
  bool VarStep(char16_t ch);
  bool CloseVar(char16_t ch);
  bool IsSeparatingApostrophe(char16_t ch) const;
  void MarkSpecial(char16_t ch);
  void MarkAmp();
  void Restart();

  // 0 after the sigil, 1 after "::", 2 in a name, 3 after one ":", 4 after an apostrophe,
  // 5 ends at the next unit, 6 after "$^", 7 after "$#", 8 after a sigil and "{".
  int32_t varState_ = 0;
  bool special_ = false;
  bool afterAmp_ = false;
  // The unit of acceptance is still to be skipped by the continue test.
  bool firstUnit_ = true;
  bool started_ = false;
};

}  // namespace qm
