// Counts of numbered entries read from a store. A stored count comes from outside: a damaged
// file or registry value can claim two thousand million entries, and a loader that walks them
// all would stall the program. Each entry needs at least one value of its own in the section
// that holds the count, so the section's number of values bounds any count worth walking.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/StoreIO.h"

namespace qm {

// The largest count of entries the reader's open section can describe.
int32_t StoredCountBound(TStoreReader& reader);

// The integer stored under key, kept within 0 and StoredCountBound; 0 when it is missing or
// no integer.
int32_t ReadStoredCount(TStoreReader& reader, const std::string& key);

}  // namespace qm
