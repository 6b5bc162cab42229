// A source of one repeated code unit, for runs of tabs or spaces fed to the document's readers.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/rtl/Object.h"

namespace qm {

class TDummyStreamer : public TObject {
public:
  explicit TDummyStreamer(char16_t ch) : Char(ch) {}

  // A TReadProc: fills count bytes with count / 2 copies of Char.
  static int32_t ReadProc(void* data, void* buffer, int32_t count) {
    const auto* self = static_cast<const TDummyStreamer*>(data);
    auto* units = static_cast<char16_t*>(buffer);
    std::fill_n(units, std::max(count, 0) / 2, self->Char);
    return std::max(count, 0) / 2 * 2;
  }

  char16_t Char;
};

}  // namespace qm
