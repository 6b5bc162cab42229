// A token that keeps its own copy of the units it counted.
#pragma once

#include <cstdint>

#include "perl/symbols/SymToken.h"
#include "perl/symbols/WordBuffer.h"

namespace qm {

// Keeps exactly the units that Length counts.
class TBufToken : public TToken {
public:
  void AfterStartTest(char16_t ch, bool& started) override;
  void AfterContinueTest(char16_t ch, bool& ends) override;
  const char16_t* GetText() const override { return Buffer.Data(); }
  int32_t GetTextLength() const override { return Buffer.Count(); }
  void Skip(int32_t count) override;
  void Reset() override;
  void Stop() override;

protected:
  TWordBuffer Buffer;
};

}  // namespace qm
