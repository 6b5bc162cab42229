// Here-document introducers: <<EOF, << "EOF", <<'E\'F'. Each registers its end word with the
// body token, which reads the body from the next line on.
#pragma once

#include "perl/symbols/PerlLineEnds.h"
#include "perl/symbols/SymToken.h"
#include "perl/symbols/WordBuffer.h"

namespace qm {

class TPerlSymHereDoc : public TToken {
public:
  explicit TPerlSymHereDoc(TPerlHereDocEnd& endToken) : endToken_(endToken) {}
  bool StartTest(char16_t ch) override;
  void ReleaseBuffers() override;
  bool ContinueTest(char16_t ch) override;
  // A bare "<<" at the very end of the text is reported, with an empty end word.
  bool EndTest() override;
  void Reset() override;

  // Hands the end word, unescaped, to the body token.
  void FinishTerminator();

private:
  // 0 after "<<", 1 blanks after "<<", 2 inside quotes, 3 after "\" inside quotes,
  // 4 a bare end word, 5 after the closing quote.
  int32_t hereState_ = 0;
  TWordBuffer terminator_;
  char16_t quote_ = 0;
  int32_t terminatorLength_ = 0;
  TPerlHereDocEnd& endToken_;
};

}  // namespace qm
