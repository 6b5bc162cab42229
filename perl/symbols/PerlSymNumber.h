// Numbers: decimal with "_", fractions and exponents, and "0x" hexadecimal.
#pragma once

#include "perl/symbols/SymToken.h"

namespace qm {

class TPerlSymNumber : public TToken {
public:
  bool StartTest(char16_t ch) override;
  bool ContinueTest(char16_t ch) override;
  // A number at the very end of the text is reported.
  bool EndTest() override { return Length != 0; }

private:
  // 0 integer part, 1 the "x" of "0x", 2 hexadecimal digits, 3 fraction, 4 exponent sign, 5 exponent.
  int32_t numberState_ = 0;
};

}  // namespace qm
