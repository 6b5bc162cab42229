// The line end a return style inserts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "editor/document/MOXDef.h"

namespace qm {

inline std::u16string ReturnStyleText(TReturnStyle style) {
  // Indexed by the style's stored value.
  static constexpr TLineEndKind kKinds[] = {kEndCRLF, kEndLFCR, kEndCR, kEndLF};
  return kLineEndText[kKinds[std::min<size_t>(static_cast<size_t>(style), 3)]];
}

}  // namespace qm
