// The cell that the fixed test fonts give a pane: 8 pixels wide, rows 16 high.
#pragma once

namespace qm::test {

inline constexpr int kCell = 8, kRow = 16;

}  // namespace qm::test
