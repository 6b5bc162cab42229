// Small integers as the untyped item pointers that the lists hold, and back.
#pragma once

#include <cstdint>

namespace qm::test {

inline void* P(intptr_t value) { return reinterpret_cast<void*>(value); }
inline intptr_t V(void* item) { return reinterpret_cast<intptr_t>(item); }

}  // namespace qm::test
