/*
 * Mirrors the base token's count in Buffer: units join while the token is being opened or
 * continued, and leave when the base skips or drops them.
 */
#include "perl/symbols/BufToken.h"

namespace qm {

void TBufToken::AfterStartTest(char16_t ch, bool& started) {
  if (Open && !started) Buffer.Add(ch);
}

void TBufToken::AfterContinueTest(char16_t ch, bool& ends) {
  if (!ends) Buffer.Add(ch);
}

void TBufToken::Skip(int32_t count) {
  TToken::Skip(count);
  Buffer.Delete(count);
}

void TBufToken::Reset() {
  TToken::Reset();
  Buffer.Clear();
}

void TBufToken::Stop() {
  TToken::Stop();
  Buffer.Clear();
}

}  // namespace qm
