// The output page's own text: the mark its caption carries while a run writes to it.
#pragma once

namespace qm {

inline constexpr char kReceivingMark[] = "(受信中)";

}  // namespace qm
