// A UTF-16 reader that ends its text at the first U+0000, as a zero-terminated string ends.
#pragma once

#include "editor/codes/TextReadCoverter.h"

namespace qm {

class TUCNullStoper : public TTextReadCoverter {
public:
  // readProc delivers UTF-16LE bytes in whole units, as a memory reader does.
  TUCNullStoper(TReadProc readProc, void* data) : TTextReadCoverter(readProc, data) {}

  // Returns the bytes before the first U+0000; from then on always 0.
  int32_t Read(void* buffer, int32_t count) override;

  // Once set it stays set, even through Reset.
  bool Stopped = false;
};

}  // namespace qm
