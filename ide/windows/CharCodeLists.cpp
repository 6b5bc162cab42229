/*
 * Converts between TCharCode values and list positions by arithmetic on the enum's stored numbers,
 * so renumbering the enum would shift both lists.
 */
#include "ide/windows/CharCodeLists.h"

#include <cstdint>

namespace qm {

int CharCodeToListIndex(TCharCode code) {
  switch (code) {
    case TCharCode::ccSJIS:
    case TCharCode::ccJIS:
    case TCharCode::ccEUCJP: return static_cast<int>(code);
    case TCharCode::ccUTF8n: return 4;
    default: return 0;
  }
}

TCharCode ListIndexToCharCode(int index) {
  if (index >= 1 && index <= 3) return static_cast<TCharCode>(index);
  return index == 4 ? TCharCode::ccUTF8n : TCharCode::ccUnknown;
}

int CharCodeToIndex(TCharCode code) {
  // A stored 0x83 loses its top bit, giving 3 and index 2; code 0 gives -1 and ends as 0.
  const int index = (static_cast<uint8_t>(code) & 0x7F) - 1;
  return index >= 0 && index <= 6 ? index : 0;
}

TCharCode IndexToCharCode(int index) {
  return index >= 0 && index <= 6 ? static_cast<TCharCode>(index + 1) : TCharCode::ccSJIS;
}

}  // namespace qm
