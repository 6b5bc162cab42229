// Comments from "#" to the line end, and POD blocks from "=word" at a line start to "=cut".
#pragma once

#include "perl/symbols/SymToken.h"

namespace qm {

class TPerlComment : public TToken {
public:
  bool StartTest(char16_t ch) override;
  // The line end is not part of the comment.
  bool ContinueTest(char16_t ch) override;
};

class TPerlComment2 : public TToken {
public:
  bool StartTest(char16_t ch) override;
  bool ContinueTest(char16_t ch) override;

private:
  // Progress through "=cut" at a line start; at 4 a line end, space or tab closes the block.
  int32_t cutMatch_ = 0;
};

}  // namespace qm
