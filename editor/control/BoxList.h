// What a box selection holds on each of its rows: the character range inside its pixel edges.
#pragma once

#include <cstdint>
#include <vector>

namespace qm {

struct TBoxRow {
  int32_t Start = 0;  // offset in the row
  int32_t Count = 0;  // 0 when the row has no character in the box
};

struct TBoxList {
  int32_t FirstRow = 0;
  std::vector<TBoxRow> Rows;
};

}  // namespace qm
