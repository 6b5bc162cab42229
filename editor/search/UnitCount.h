// Counting one UTF-16 unit in a buffer, eight places at a compare where the processor has SSE2:
// a search counts the line ends between two matches to tell how many rows lie between them.
#pragma once

#include <cstdint>

namespace qm {

// How many of units [0, count) are unit.
int64_t CountUnit(const char16_t* units, int64_t count, char16_t unit);

}  // namespace qm
